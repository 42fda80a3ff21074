/*
 * Animates a raw image by moving its UV rectangle and fading its alpha each frame, and sizes a
 * grid's cells once, on the first frame.
 */
#include "framework/ui/layout_widgets.h"

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<CarouselMap> kMapType{"CarouselMap"};
const ComponentType<GroupAuto> kGroupType{"GroupAuto"};

constexpr float kLeastOpacity = 0.5f;

// An axis without speed sits at 0; at speed 2, a frame of 0.05 seconds adds 0.01.
float Scrolled(float offset, float speed) {
    return speed == 0 ? 0 : offset + Time::Delta() * speed * 0.1f;
}

}  // namespace

void CarouselMap::Describe(Fields& fields) {
    fields("speedX", speedX)("speedY", speedY)("frequency", frequency)("startValue", startValue);
}

void CarouselMap::OnFirstFrame() {
    raw = Owner().Get<RawImage>();
}

void CarouselMap::OnFrame() {
    versionX = Scrolled(versionX, speedX);
    versionY = Scrolled(versionY, speedY);
    raw->uvRect = Rect::At({versionX, versionY}, {1, 1});
    if (frequency == 0) return;

    // The direction is chosen anew only at or past an end; in between, isUP carries it over from
    // the frame before.
    if (startValue >= 1 || startValue <= kLeastOpacity) isUP = startValue < 1;
    startValue += (isUP ? frequency : -frequency) * Time::Delta();
    raw->color.a = startValue;
}

Vec2 GroupAuto::CellSize(Vec2 gridSize) {
    // A grid of 549 by 491 less the gaps leaves 500 by 400, which gives cells of 100 by 100.
    const Vec2 kGaps{49, 91};
    const Vec2 kCells{5, 4};
    return (gridSize - kGaps) / kCells;
}

void GroupAuto::OnFirstFrame() {
    Owner().Require<GridLayout>().cellSize = CellSize(Owner().Require<UiRect>().Area().Size());
}
