#pragma once

#include "engine/core/math.h"

class AssetValue;
class Painter;
struct Sprite;

/// How a sprite covers an area of another size.
enum class SpriteMode {
    simple,  ///< Stretched as a whole.
    sliced,  ///< The border keeps its size and the rest is stretched.
    tiled,   ///< The border keeps its size and the rest repeats a whole number of times.
};

void ReadValue(const AssetValue& from, SpriteMode& to);

/// `texel` is the size of one of the sprite's pixels in the local space. Only what lies in `window` is drawn.
void DrawSprite(Painter& painter, const Sprite& sprite, SpriteMode mode, const Affine& toWorld, Rect area, float texel,
                Color color, Rect window);
