/*
 * Breaks a text into lines once, when it is built, and draws them later into a box. The
 * constructor measures with the font's advances in the text's own units; Draw then picks a glyph
 * size in pixels for the present view and paints up to three passes, shadow, rim and letters, each
 * over the one before.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/painter.h"

namespace {

/// From the top of a line, as a share of the size; it puts capitals in the middle of the line.
constexpr float kBaseline = 0.95f;
constexpr float kLargestGlyph = 256;
/// While a text is being scaled it is rasterised at this many sizes to each doubling.
constexpr float kSizesPerOctave = 4;

bool IsIdeograph(char32_t code) {
    return code >= 0x2e80;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // These may not begin a line; for blanks this puts the break after the last of a run.
    if (std::u32string_view(U" ,.!?:;)，。！？：；、）").find(after) != std::u32string_view::npos) return false;
    return before == U' ' || before == U'-' || IsIdeograph(before) || IsIdeograph(after);
}

}  // namespace

TextLayout::TextLayout(std::string_view text, Typeface typeface, float size, float width)
    : typeface(typeface), size(size) {
    const std::u32string decoded = DecodeUtf8(text);
    std::u32string_view rest = decoded;
    while (!rest.empty()) {
        std::size_t length = 0;
        std::size_t lastBreak = 0;
        for (float pen = 0; length < rest.size() && rest[length] != U'\n'; ++length) {
            if (length > 0 && MayBreakBetween(rest[length - 1], rest[length])) lastBreak = length;
            pen += Fonts::Advance(typeface, rest[length]) * size;
            // The first character always stays on the line, or an overlong one would keep the text
            // from advancing. Blanks may run past the edge, as they are trimmed below.
            if (pen > width && length > 0 && rest[length] != U' ') break;
        }
        const bool wrapped = length < rest.size() && rest[length] != U'\n';
        if (wrapped && lastBreak > 0) length = lastBreak;
        brokeAWord |= wrapped && lastBreak == 0;

        const std::u32string_view line = rest.substr(0, length);
        // A wrapped line of nothing but blanks becomes empty, because npos + 1 is 0.
        AddLine(wrapped ? line.substr(0, line.find_last_not_of(U' ') + 1) : line);
        // An unwrapped line takes its line feed along, so "ab" before a line feed drops 3
        // characters. A line feed at the very end adds no empty line.
        rest.remove_prefix(std::min(length + !wrapped, rest.size()));
    }
}

void TextLayout::AddLine(std::u32string_view codes) {
    float width = 0;
    for (const char32_t code : codes) width += Fonts::Advance(typeface, code) * size;
    lines.push_back({std::u32string(codes), width});
    widest = std::max(widest, width);
}

void TextLayout::Draw(Painter& painter, const Affine& toWorld, Rect box, Vec2 alignment, const TextStyle& style) const {
    const Affine toPixels = painter.view * toWorld;
    const float shownSize = size * toPixels.Stretch().y;
    if (!(shownSize >= 1) || style.color.a <= 0) return;
    // Upright text at its own size is drawn pixel for pixel; anything else is scaled from a nearby size.
    const bool steady = toWorld.x == Vec2{1, 0} && toWorld.y == Vec2{0, 1} && shownSize <= kLargestGlyph;
    // Rounds up to the next quarter of a doubling: 50 becomes 2 to the power of 5.75, so 54
    // pixels, and is shrunk to fit.
    const float nearbySize = std::exp2(std::ceil(std::log2(shownSize) * kSizesPerOctave) / kSizesPerOctave);
    const float pixels = std::round(steady ? shownSize : std::min(nearbySize, kLargestGlyph));
    // Steady text divides by the unrounded size, so that one raster pixel covers exactly one on
    // the screen.
    const float unitsPerPixel = size / (steady ? shownSize : pixels);

    const auto drawPass = [&](float outline, float drop, Color color) {
        const Fonts::GlyphStyle glyphStyle{typeface, int(pixels), outline / unitsPerPixel};
        const float top = box.max.y - (box.Height() - Extent().y) * (1 - alignment.y);
        Vec2 pen{0, top - kBaseline * size - drop};
        for (const Line& line : lines) {
            pen.x = box.min.x + (box.Width() - line.width) * alignment.x;
            for (const char32_t code : line.codes) {
                const Vec2 onScreen = toPixels(pen);
                // The pen itself is not snapped, so rounding errors do not add up along the line.
                // Screen y runs downwards, hence the -1.
                const Vec2 snap = steady ? (glm::round(onScreen) - onScreen) * Vec2{1, -1} * unitsPerPixel : Vec2{};
                const Affine place = Affine::Translation(pen + snap) * Affine::Scaling(Vec2{unitsPerPixel});
                Fonts::Draw(painter, code, glyphStyle, toWorld * place, color);
                pen.x += Fonts::Advance(typeface, code) * size;
            }
            pen.y -= kLineHeight * size;
        }
    };
    const Color rim = style.outlineColor.Faded(style.color.a);
    // Without an outline the shadow is still drawn, as a plain copy in the outline colour.
    if (style.shadow != 0) drawPass(style.outline, style.shadow, rim);
    if (style.outline > 0) drawPass(style.outline, 0, rim);
    drawPass(0, 0, style.color);
}
