#pragma once

#include <string>
#include <tuple>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

class AssetValue;

/// In an asset: "center", "top-left" and so on.
enum class Alignment { bottomLeft, bottom, bottomRight, left, center, right, topLeft, top, topRight };

void ReadValue(const AssetValue& from, Alignment& to);

/// UTF-8 text in a rectangle.
class Text : public Graphic, public SizeSource {
public:
    Text() { touchable = false; }

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) const override;
    /// The width of the text unwrapped, and its height at the rectangle's width.
    Vec2 PreferredSize() const override;

    /// The lines as they are shown.
    const TextLayout& Layout() const;
    /// Whether it sticks out of its rectangle, or has to break a word, even when shrunk.
    bool Overflows() const;

    std::string text;
    Typeface font = Typeface::title;
    float size = 28;
    /// The share of `size` that it may shrink to in order to fit; 1 keeps the size.
    float shrinkTo = 0.6f;
    bool wrap = true;
    Alignment align = Alignment::center;
    /// The rim's width, and how far below the letters a copy of it lies.
    float outline = 0;
    float shadow = 0;
    Color outlineColor = TextStyle{}.outlineColor;

private:
    mutable TextLayout layout;
    mutable std::tuple<std::string, Typeface, float, float, bool, Vec2> laidOutFor;
};
