#pragma once

#include "engine/render/sprite.h"
#include "engine/render/sprite_drawing.h"
#include "engine/ui/graphic.h"

/// A sprite, or plain colour without one.
class Image : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Draw(Painter& painter) const override;
    /// Whether drawing it would leave nothing of what lies behind, anywhere on the target.
    bool HidesAll(Painter& painter) const;

    std::shared_ptr<Sprite> sprite;
    /// A sprite without a border is simply stretched.
    SpriteMode mode = SpriteMode::sliced;
    /// Units that one pixel of the border or of a tile covers.
    float borderScale = 1;
    /// Fits the sprite into the rectangle undistorted.
    bool keepAspect = false;
    /// The share of the width that is shown, from the left.
    float fillAmount = 1;

private:
    bool Stretched() const;
};

/// A part of a texture, which repeats beyond its edges.
class RawImage : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Draw(Painter& painter) const override;

    /// Nothing is shown without one.
    std::shared_ptr<Texture> texture;
    /// A negative width or height mirrors it.
    Rect uvRect{{0, 0}, {1, 1}};
};
