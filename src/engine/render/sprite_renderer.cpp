/*
 * Shows a sprite in the world by handing its resized area, mirrored about the pivot where asked,
 * to DrawSprite.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/fields.h"

namespace {

const ComponentType<SpriteRenderer> kType{"SpriteRenderer"};

}  // namespace

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite)("mode", mode)("size", size)("flipX", flipX)("flipY", flipY);
}

void SpriteRenderer::Draw(Painter& painter) const {
    if (!sprite) return;
    const Rect area = Area();
    DrawSprite(painter, *sprite, mode, ToWorld() * Flip(), area, 1 / sprite->pixelsPerUnit, Tint(), area);
}

Rect SpriteRenderer::LocalArea() const {
    return sprite ? Flip()(Area()) : Rect{};
}

// Needs a sprite, which both callers check for.
Rect SpriteRenderer::Area() const {
    const Rect own = sprite->Area();
    // A sprite from -1 to 1 with a size of 6 is stretched by 3, to -3 to 3, so the pivot stays
    // put.
    const Vec2 stretch{size.x > 0 ? size.x / own.Width() : 1, size.y > 0 ? size.y / own.Height() : 1};
    return {own.min * stretch, own.max * stretch};
}
