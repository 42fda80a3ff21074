#pragma once

#include <string>

#include "engine/render/texture.h"

/// A region of a vector drawing, rasterised at the size shown.
class SvgTexture : public Texture {
public:
    /// `shapes` is the markup inside the drawing's root; `region` is in its pixels, y down. A `soft` drawing has no
    /// edges, so it is stretched instead of being rasterised beyond its own size.
    SvgTexture(std::string shapes, Rect region, bool soft = false)
        : shapes(std::move(shapes)), region(region), soft(soft) {}

    Bitmap Rasterise(float density) const;

    Vec2 Extent() const override { return region.Size(); }
    const Raster* Prepare(float density) const override;

private:
    Size PixelSize(float density) const;
    /// Hands the picture, in strips from the top, to `take(const SDL_Surface& strip, int top)`. Large ones are
    /// rasterised on all cores at once; `take` runs on this thread.
    template <class Take>
    void RasteriseInStrips(float density, Take take) const;

    std::string shapes;
    Rect region;
    bool soft;
};
