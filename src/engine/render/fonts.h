#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/math.h"

class AssetValue;
class Painter;

/// `body` has Arial's metrics. What a typeface lacks, such as Chinese, comes from a fallback font.
enum class Typeface { title, body, bold };

void ReadValue(const AssetValue& from, Typeface& to);

/// The system's fonts. Measures are unhinted, so a layout does not depend on the window.
namespace Fonts {

/// Whether the typeface or the fallback can show the character.
bool Has(Typeface typeface, char32_t code);
/// How far the pen moves, as a share of the text size.
float Advance(Typeface typeface, char32_t code);
/// The sum of a UTF-8 text's advances.
float Width(Typeface typeface, std::string_view text, float size);

/// One character as it is rasterised: `outline` widens it by that many pixels all round.
struct GlyphStyle {
    Typeface typeface;
    int pixels;
    float outline;
};
/// `penToWorld` maps the glyph's pixels, with the origin on the baseline, to the world.
void Draw(Painter& painter, char32_t code, const GlyphStyle& style, const Affine& penToWorld, Color color);

/// The video memory that the glyphs on screen take.
std::size_t AtlasBytes();

/// For the loop, before the window closes.
void Close();

}  // namespace Fonts
