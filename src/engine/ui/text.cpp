/*
 * Lays out text, shrinking it in steps until it fits, and draws the result. Draw and Overflows
 * share the layout that Layout keeps until one of its inputs changes. PreferredSize measures apart
 * from that, at full size, so shrinking does not affect it.
 */
#include "engine/ui/text.h"

#include <limits>

#include "engine/scene/fields.h"

namespace {

const ComponentType<Text> kType{"Text"};

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
/// A rectangle made to the text's own measure must hold it despite rounding.
constexpr float kTolerance = 0.5f;
constexpr float kShrinkStep = 0.95f;

bool Fits(const TextLayout& layout, Vec2 box) {
    return !layout.BrokeAWord() && glm::all(glm::lessThanEqual(layout.Extent(), box + kTolerance));
}

}  // namespace

void ReadValue(const AssetValue& from, Alignment& to) {
    // The names must stay in the order of the enum.
    ReadEnum(from, to,
             {"bottom-left", "bottom", "bottom-right", "left", "center", "right", "top-left", "top", "top-right"});
}

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", text)("font", font)("size", size)("shrinkTo", shrinkTo)("wrap", wrap)("align", align);
    fields("outline", outline)("shadow", shadow)("outlineColor", outlineColor);
}

void Text::Draw(Painter& painter) const {
    // The enum runs in rows of three from the bottom left, so topLeft, 6, becomes 0, 1.
    const Vec2 alignment = Vec2(int(align) % 3, int(align) / 3) * 0.5f;
    Layout().Draw(painter, ToWorld(), LocalArea(), alignment, {Tint(), outline, shadow, outlineColor});
}

Vec2 Text::PreferredSize() const {
    const Vec2 unwrapped = TextLayout(text, font, size, kUnlimited).Extent();
    return {unwrapped.x,
            wrap ? TextLayout(text, font, size, LocalArea().Width() + kTolerance).Extent().y : unwrapped.y};
}

const TextLayout& Text::Layout() const {
    const Vec2 box = LocalArea().Size();
    // Anything else that comes to affect the layout must be added here and to laidOutFor, or a
    // stale layout would be returned.
    const auto inputs = std::tie(text, font, size, shrinkTo, wrap, box);
    if (laidOutFor == inputs) return layout;
    laidOutFor = inputs;

    const float least = std::max(size * shrinkTo, 1.0f);
    // The last try is exactly the least size and is accepted even if it does not fit, which ends
    // the loop. Size 28 with a share of 0.6 goes 28, 26.6 and so on down to 16.8.
    for (float tried = size;; tried = std::max(tried * kShrinkStep, least)) {
        layout = TextLayout(text, font, tried, wrap ? box.x + kTolerance : kUnlimited);
        if (tried <= least || Fits(layout, box)) return layout;
    }
}

bool Text::Overflows() const {
    return !Fits(Layout(), LocalArea().Size());
}
