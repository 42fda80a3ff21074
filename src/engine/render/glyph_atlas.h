#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/raster_cache.h"

class Painter;

/// A character's coverage, in the alpha channel, and where its pen stands (pixels from the upper left).
struct GlyphShape {
    Bitmap pixels;
    Size pen;
};

/// One texture for every glyph on screen, so that all text is one batch. When full, it starts over.
class GlyphAtlas {
public:
    struct Glyph {
        Rect area;  ///< Pixels around the pen, y up.
        Rect uv;
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const Glyph* Find(std::uint64_t key) const;
    /// Stores the shape widened by `outline` pixels all round.
    const Glyph& Add(Painter& painter, std::uint64_t key, const GlyphShape& shape, float outline);
    const Raster& Pixels() const { return raster; }

private:
    Size Reserve(Painter& painter, Size size);

    Raster raster;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    Size cursor;
    int shelfHeight = 0;
};
