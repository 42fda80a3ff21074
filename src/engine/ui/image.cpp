/*
 * Draws two kinds of picture: a sprite or plain colour, and a part of a texture that may repeat.
 * Both offer the job to DrawWithShader and stop if it returns true. Otherwise they work out
 * rectangles in local units from LocalArea and hand them to the painter with ToWorld and Tint.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Image> kImageType{"Image"};
const ComponentType<RawImage> kRawImageType{"RawImage"};

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", sprite)("mode", mode)("borderScale", borderScale)("keepAspect", keepAspect);
    fields("fillAmount", fillAmount);
}

void Image::Draw(Painter& painter) const {
    // Written as a negated comparison so that a fill amount that is NaN also draws nothing.
    if (DrawWithShader(painter, sprite ? sprite->texture.get() : nullptr) || !(fillAmount > 0)) return;
    Rect area = LocalArea();
    if (sprite && keepAspect) {
        // The smaller ratio wins: a sprite of 100 by 50 in an area of 200 by 200 gets ratios 2 and
        // 4, and so becomes 200 by 100 about the same centre.
        const Vec2 scale = area.Size() / sprite->Extent();
        area = Rect::Around(area.Center(), sprite->Extent() * std::min(scale.x, scale.y));
    }
    // Only the shown part shrinks with the fill amount. The full area is still passed on for a
    // sprite, so that its layout does not depend on the fill.
    const Rect shown = fillAmount < 1 ? Rect{area.min, area.PointAt({fillAmount, 1})} : area;
    if (!sprite) return painter.Picture(nullptr, ToWorld(), shown, Tint());

    DrawSprite(painter, *sprite, Stretched() ? SpriteMode::simple : mode, ToWorld(), area, borderScale, Tint(), shown);
}

bool Image::HidesAll(Painter& painter) const {
    if ((material && material->shader) || keepAspect || !(fillAmount >= 1) || (sprite && !Stretched())) return false;
    return painter.WouldHideAll(sprite ? sprite->texture.get() : nullptr, ToWorld(), LocalArea(), Tint());
}

bool Image::Stretched() const {
    // Reads the sprite in sliced mode, so callers must check first that there is one.
    return mode == SpriteMode::simple ||
           (mode == SpriteMode::sliced && sprite->borderMin + sprite->borderMax == Vec2{});
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("texture", texture)("uvRect", uvRect);
}

void RawImage::Draw(Painter& painter) const {
    // An empty uvRect has no scale; dividing by its size below would not give a finite number.
    if (!texture || DrawWithShader(painter, texture.get()) || uvRect.Width() == 0 || uvRect.Height() == 0) return;
    const Rect area = LocalArea();
    const Vec2 unitsPerUv = area.Size() / uvRect.Size();
    if (!painter.Bind(texture.get(), ToWorld(), unitsPerUv / texture->Extent())) return;

    // The renderer cannot wrap, so each repetition is a quad of its own.
    const Rect span = Affine{}(uvRect);
    for (float y = std::floor(span.min.y); y < span.max.y; ++y) {
        for (float x = std::floor(span.min.x); x < span.max.x; ++x) {
            const Vec2 tile{x, y};
            const Rect uv = Rect::At(tile, {1, 1}).Intersection(span);
            // Measured from uvRect.min, not span.min, so a negative scale mirrors the piece. With
            // an area 100 wide and u from 0.5 to 2.5, a unit of u covers 50, and the pieces are
            // 25, 50 and 25 wide.
            const Rect piece{area.min + (uv.min - uvRect.min) * unitsPerUv,
                             area.min + (uv.max - uvRect.min) * unitsPerUv};
            painter.Quad(ToWorld(), piece, {uv.min - tile, uv.max - tile}, Tint());
        }
    }
}
