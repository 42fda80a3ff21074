#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_drawing.h"

/// Shows a sprite in the world.
class SpriteRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Painter& painter) const override;
    Rect LocalArea() const override;

    std::shared_ptr<Sprite> sprite;
    SpriteMode mode = SpriteMode::simple;
    /// In world units around the sprite's pivot; 0 on an axis is the sprite's own size.
    Vec2 size;
    bool flipX = false;
    bool flipY = false;

private:
    Rect Area() const;
    Affine Flip() const { return Affine::Scaling({flipX ? -1 : 1, flipY ? -1 : 1}); }
};
