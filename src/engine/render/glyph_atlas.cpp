#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>

#include "engine/device/window.h"
#include "engine/render/painter.h"

namespace {

constexpr int kWidth = 1024;
/// A screen's text mostly fits the least; a taller atlas is made only when it fills.
constexpr int kLeastHeight = 256;
constexpr int kMostHeight = 1024;

/// White, with the coverage of the `covered` part of `source` swept by a disc and set in a margin.
Bitmap Widened(const Bitmap& source, Size from, Size covered, float radius, int margin) {
    struct Tap {
        int offset;
        float weight;
    };
    Bitmap result(covered + 2 * margin);
    std::vector<Tap> disc;
    for (int y = 1 - margin; y < margin; ++y) {
        for (int x = 1 - margin; x < margin; ++x) {
            const float weight = std::min(radius + 1 - std::hypot(float(x), float(y)), 1.0f);
            if (weight > 0) disc.push_back({(y * result.size.x + x) * 4, weight});
        }
    }

    for (std::size_t i = 0; i < result.bytes.size(); ++i) result.bytes[i] = i % 4 == 3 ? 0 : 255;
    for (int y = 0; y < covered.y; ++y) {
        for (int x = 0; x < covered.x; ++x) {
            const std::uint8_t alpha = source.bytes[((from.y + y) * source.size.x + from.x + x) * 4 + 3];
            if (alpha == 0) continue;
            std::uint8_t* center = &result.bytes[((y + margin) * result.size.x + x + margin) * 4 + 3];
            for (const Tap& tap : disc)
                center[tap.offset] = std::max(center[tap.offset], std::uint8_t(alpha * tap.weight));
        }
    }
    return result;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (raster.pixels) SDL_DestroyTexture(raster.pixels);
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(Painter& painter, std::uint64_t key) {
    // The glyphs of an earlier screen are seldom wanted again.
    if (std::exchange(screen, RasterCache::ScreenStart()) != screen) StartOver(painter, kLeastHeight);
    const auto found = glyphs.find(key);
    return found == glyphs.end() ? nullptr : &found->second;
}

const GlyphAtlas::Glyph& GlyphAtlas::Add(Painter& painter, std::uint64_t key, const GlyphShape& shape, float outline) {
    const Rect covered = shape.pixels.Covered();
    if (covered.Empty()) return glyphs[key];
    // The quad shows one clear pixel all round, so that its edge is clear wherever it lands. Filtered, it reaches
    // half a pixel further: one more clear pixel is stored around it, since what lies beyond is not always another
    // glyph's margin but may be left from an earlier screen's glyphs, below a shorter one or after a shelf's last.
    const int margin = int(std::ceil(outline)) + 1;
    const Bitmap pixels = Widened(shape.pixels, covered.min, covered.Size(), outline, margin + 1);

    const Size at = Reserve(painter, pixels.size);
    const SDL_Rect place{at.x, at.y, pixels.size.x, pixels.size.y};
    SDL_UpdateTexture(raster.pixels, &place, pixels.bytes.data(), pixels.size.x * 4);

    const Vec2 lowerLeft = Vec2{covered.min.x - shape.pen.x, shape.pen.y - covered.max.y} - float(margin);
    const Size shown = pixels.size - 2;
    const Vec2 side = raster.size;
    const Vec2 uvLowerLeft = Vec2(at.x + 1, side.y - float(at.y + 1 + shown.y)) / side;
    return glyphs[key] = {Rect::At(lowerLeft, shown), Rect::At(uvLowerLeft, Vec2(shown) / side)};
}

Size GlyphAtlas::Reserve(Painter& painter, Size size) {
    if (cursor.x + size.x > kWidth) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
    if (cursor.y + size.y > raster.size.y) StartOver(painter, std::clamp(raster.size.y * 2, kLeastHeight, kMostHeight));
    shelfHeight = std::max(shelfHeight, size.y);
    return std::exchange(cursor, {cursor.x + size.x, cursor.y});
}

void GlyphAtlas::StartOver(Painter& painter, int height) {
    painter.Flush();  // What is batched still points at the old glyphs.
    glyphs.clear();
    cursor = {};
    shelfHeight = 0;
    if (raster.size.y == height) return;
    if (raster.pixels) SDL_DestroyTexture(raster.pixels);
    raster.size = {kWidth, height};
    raster.pixels =
        SDL_CreateTexture(Window::Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, height);
    SDL_SetTextureScaleMode(raster.pixels, SDL_ScaleModeLinear);
}
