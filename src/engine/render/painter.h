#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/raster_cache.h"

struct Batch;
struct SDL_Vertex;

/// Draws textured shapes into one target, batched by texture. Local spaces and texture coordinates have y up.
class Painter {
public:
    struct Corner {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    static inline const Rect kWholeTexture{{0, 0}, {1, 1}};

    /// Null is the window. Painters nest: the outer one's target is back when the inner one ends. The outermost one
    /// `keeps` the picture of a target that shows the same scene over and over, as the window does, and redraws only
    /// what changed.
    Painter(SDL_Texture* target, Size size, bool keeps = false);
    Painter(const Painter&) = delete;
    ~Painter();

    /// Paints into memory and reads the pixels back.
    static Bitmap PaintOffscreen(Size size, void (*paint)(Painter&));

    Size TargetSize() const { return size; }
    /// Makes that part of the world fill the target.
    void Show(Rect world);

    void Clear(Color color);

    /// The texture of the shapes that follow; null is plain colour. `texel` is the size of one of its pixels in the
    /// local space. False when it has nothing to show.
    bool Bind(const Texture* texture, const Affine& toWorld = {}, Vec2 texel = {1, 1});
    void Bind(const Raster* newRaster);

    void Quad(const Affine& toWorld, Rect area, Rect uv, Color color);
    /// A quad that abuts others. It keeps to whole pixels: the software renderer truncates a rectangle's
    /// place and size separately, which would open seams.
    void Patch(const Affine& toWorld, Rect area, Rect uv, Color color);
    /// A fan of triangles around the first corner.
    void Polygon(const Affine& toWorld, std::span<const Corner> corners);
    /// Binds and draws in one.
    void Picture(const Texture* texture, const Affine& toWorld, Rect area, Color color, Rect uv = kWholeTexture);

    /// Whether that `Picture` would leave nothing of the target to be seen.
    bool WouldHideAll(const Texture* texture, const Affine& toWorld, Rect area, Color color);

    /// Nothing is drawn outside this part of the world.
    const std::optional<Rect>& Clip() const { return clip; }
    void SetClip(std::optional<Rect> world);
    void NarrowClip(Rect world) { SetClip(clip ? clip->Intersection(world) : world); }

    /// Everything so far reaches the target now, before a texture that it shows changes.
    void Flush();

    /// From the world to the target's pixels, y down.
    Affine view;
    /// Multiplies the colour of everything drawn.
    Color tint;

private:
    void ApplyClip();
    void Add(const Affine& toWorld, std::span<const Corner> corners);
    /// Notes whether the last corners show the raster pixel for pixel.
    void Judge(std::size_t corners);
    /// Draws the opaque middle of the last quad on its own, without blending, and the edge around it after.
    bool SplitSolid();
    void EndBatch();
    void Send(Batch batch);

    SDL_Texture* const target;
    const Size size;
    const bool keeps;
    Painter* const outer;
    std::optional<Rect> clip;
    /// In the target's pixels, y down.
    bool clipped = false;
    Rect clipPixels;
    const Raster* raster = nullptr;
    bool translucent = false;  // Whether any colour in the batch is.
    bool exact = true;         // Whether each shape in the batch shows the raster pixel for pixel.
    bool solid = false;        // Whether the batch shows only opaque pixels of the raster.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
