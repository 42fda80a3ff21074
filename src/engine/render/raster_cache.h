#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/texture.h"

struct SDL_Texture;

/// One texture's pixels at one density, in video memory.
struct Raster {
    SDL_Texture* pixels = nullptr;
    Size size;
    float density = 1;
    bool opaque = false;
    /// The largest rectangle of its pixels, y down, that is wholly opaque.
    Rect solid;
    bool isTarget = false;
    /// The numbers of the pictures in which it was last shown, and last drawn into.
    std::int64_t shown = 0;
    std::int64_t filled = -1;
};

/// Owns all video memory that textures use, so that a texture may outlive the window. A raster stays valid until
/// the end of the picture.
namespace RasterCache {

/// A raster that is sharp enough for `density` and not so fine that it would shimmer.
Raster* Find(const Texture& texture, float density);
/// The density at which to make a missing raster. A picture that is growing gets some headroom.
float DensityToMake(const Texture& texture, float density);
/// In a hurried picture that has used up its time, the sharpest raster that the last one showed; otherwise null.
Raster* FindStandIn(const Texture& texture);

Raster* Upload(const Texture& texture, float density, const Bitmap& pixels);
/// A raster whose pixels are yet to be written, and which counts as not opaque.
Raster* Make(const Texture& texture, float density, Size size);
/// A raster to draw into. It is freed as soon as a picture does not show it.
Raster* MakeTarget(const Texture& texture, float density);
void Forget(const Texture& texture);

/// The picture that begins now has only a few milliseconds in which to remake rasters at new sizes. A zoom, which
/// outgrows all of them at once, then sharpens over several pictures instead of stalling one.
void Hurry();
/// The objects on screen have all been replaced: the rasters shown so far are the first to go when room is needed,
/// even those shown a moment ago.
void NewScreen();
/// The number of the first picture of the present screen.
std::int64_t ScreenStart();
/// The number of the picture being drawn.
std::int64_t Picture();
/// Frees the rasters of dead textures and, while over budget, those unseen for longest.
void EndPicture();
void Clear();

/// The video memory that all rasters take, and the part of it that rasters to draw into take.
std::size_t Bytes();
std::size_t TargetBytes();

}  // namespace RasterCache
