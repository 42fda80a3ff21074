#pragma once

#include <string>
#include <vector>

#include "engine/render/fonts.h"

/// How a text looks.
struct TextStyle {
    Color color;
    /// A rim around the letters, in the units of the text's size, and how far below them a copy of the rim lies.
    float outline = 0;
    float shadow = 0;
    Color outlineColor = Color::FromRgb(0x2b2140);
};

/// A text broken into lines.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.2f;

    TextLayout() = default;
    /// Breaks at line feeds and, where `width` is exceeded, after blanks, hyphens and Chinese characters. A word
    /// longer than a line is broken anywhere.
    TextLayout(std::string_view text, Typeface typeface, float size, float width);

    Vec2 Extent() const { return {widest, float(lines.size()) * size * kLineHeight}; }
    float TextSize() const { return size; }
    bool BrokeAWord() const { return brokeAWord; }

    /// `alignment` runs from (0, 0), the lower left of `box`, to (1, 1).
    void Draw(Painter& painter, const Affine& toWorld, Rect box, Vec2 alignment, const TextStyle& style) const;

private:
    struct Line {
        std::u32string codes;
        float width;
    };

    void AddLine(std::u32string_view codes);

    std::vector<Line> lines;
    Typeface typeface = Typeface::title;
    float size = 0;
    float widest = 0;
    bool brokeAWord = false;
};
