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

/// One texture for every glyph on screen, so that all text is one batch. When full, it starts over, taller up to a
/// limit; on a new screen it starts over at its least.
class GlyphAtlas {
public:
    struct Glyph {
        Rect area;  ///< Pixels around the pen, y up.
        Rect uv;
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const Glyph* Find(Painter& painter, std::uint64_t key);
    /// Stores the shape widened by `outline` pixels all round.
    const Glyph& Add(Painter& painter, std::uint64_t key, const GlyphShape& shape, float outline);
    const Raster& Pixels() const { return raster; }

private:
    Size Reserve(Painter& painter, Size size);
    void StartOver(Painter& painter, int height);

    Raster raster;
    std::int64_t screen = -1;  // The first picture of the screen that its glyphs are for.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    Size cursor;
    int shelfHeight = 0;
};
