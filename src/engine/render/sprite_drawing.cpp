/*
 * Draws a sprite over an area of any size by cutting each axis into bands, border, middle and
 * border, and painting one patch wherever a row and a column meet. Sliced and tiled differ only in
 * the middle; simple has no borders, and goes out as a single quad unless the window cuts it.
 */
#include "engine/render/sprite_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_value.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"

namespace {

constexpr float kMostRepeats = 256;

/// A stretch of one axis, and the share of the texture that it shows.
struct Band {
    float from, to;
    float uvFrom, uvTo;
};

std::vector<Band> Bands(const Sprite& sprite, SpriteMode mode, int axis, Rect area, float texel, Rect window) {
    const float pixels = sprite.Extent()[axis];
    const float low = mode == SpriteMode::simple ? 0 : sprite.borderMin[axis];
    const float high = mode == SpriteMode::simple ? 0 : sprite.borderMax[axis];
    // Borders that do not fit shrink together.
    const float borderTexel = low + high > 0 ? std::min(texel, area.Size()[axis] / (low + high)) : 0;
    // With borders of 20 and 40 pixels, a texel of 1 and an area 30 wide, the borders get 10 and
    // 20 and the middle vanishes.
    const float start = area.min[axis] + low * borderTexel;
    const float end = area.max[axis] - high * borderTexel;
    const float tile = (pixels - low - high) * texel;
    const bool repeat = mode == SpriteMode::tiled && tile > 0;
    // A middle of 100 with tiles of 30 gets 3 repeats, each stretched to 33.3, so no tile is cut
    // off. The upper limit bounds the number of patches.
    const float repeats = repeat ? std::clamp(std::round((end - start) / tile), 1.0f, kMostRepeats) : 1;

    std::vector<Band> bands;
    const auto add = [&](float from, float to, float uvFrom, float uvTo) {
        const float shownFrom = std::max(from, window.min[axis]);
        const float shownTo = std::min(to, window.max[axis]);
        // Also drops stretches of no length, which keeps the division below from being by 0.
        if (shownTo <= shownFrom) return;
        // Measured on the uncut stretch, so the window crops the picture and does not squeeze it.
        const auto uv = [&](float at) { return std::lerp(uvFrom, uvTo, (at - from) / (to - from)); };
        bands.push_back({shownFrom, shownTo, uv(shownFrom), uv(shownTo)});
    };
    add(area.min[axis], start, 0, low / pixels);
    for (float i = 0; i < repeats; ++i) {
        add(std::lerp(start, end, i / repeats), std::lerp(start, end, (i + 1) / repeats), low / pixels,
            1 - high / pixels);
    }
    add(end, area.max[axis], 1 - high / pixels, 1);
    return bands;
}

}  // namespace

void ReadValue(const AssetValue& from, SpriteMode& to) {
    ReadEnum(from, to, {"simple", "sliced", "tiled"});
}

void DrawSprite(Painter& painter, const Sprite& sprite, SpriteMode mode, const Affine& toWorld, Rect area, float texel,
                Color color, Rect window) {
    if (area.Empty() || color.a <= 0) return;
    const Vec2 shownTexel = mode == SpriteMode::simple ? area.Size() / sprite.Extent() : Vec2{texel};
    if (!painter.Bind(sprite.texture.get(), toWorld, shownTexel)) return;
    if (mode == SpriteMode::simple && window == area) return painter.Quad(toWorld, area, Painter::kWholeTexture, color);

    const std::vector<Band> columns = Bands(sprite, mode, 0, area, texel, window);
    for (const Band& row : Bands(sprite, mode, 1, area, texel, window)) {
        for (const Band& column : columns) {
            painter.Patch(toWorld, {{column.from, row.from}, {column.to, row.to}},
                          {{column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}}, color);
        }
    }
}
