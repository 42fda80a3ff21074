/*
 * Sizes and places rectangles by rule, either an object's children or the object itself. The grid
 * and the list arrange active children and also report a preferred size, which a SizeFitter on the
 * same object turns into its actual size. Apply works from the current state and keeps nothing
 * between calls, so it can be repeated at will.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<GridLayout> kGridType{"GridLayout"};
const ComponentType<ListLayout> kListType{"ListLayout"};
const ComponentType<SizeFitter> kSizeFitterType{"SizeFitter"};
const ComponentType<AspectFitter> kAspectFitterType{"AspectFitter"};
const ComponentType<HeightScaler> kHeightScalerType{"HeightScaler"};

std::vector<UiRect*> ActiveChildren(const SceneObject& object) {
    std::vector<UiRect*> rects;
    for (SceneObject* child : object.Children()) {
        // An inactive child, or one without a UiRect, takes up no slot.
        if (auto* rect = child->ActiveSelf() ? child->Get<UiRect>() : nullptr) rects.push_back(rect);
    }
    return rects;
}

/// The children with their own fitters applied, since a list goes by their sizes.
std::vector<UiRect*> FittedChildren(const SceneObject& object) {
    std::vector<UiRect*> rects = ActiveChildren(object);
    for (const UiRect* rect : rects) {
        // The fitter asks for a preferred size, and a nested list answers by coming back here for
        // its own children. So the innermost sizes are settled first, within one call.
        if (auto* fitter = rect->Owner().Get<SizeFitter>()) fitter->Apply();
    }
    return rects;
}

Vec2 Total(Vec4 padding) {
    return {padding.x + padding.z, padding.y + padding.w};
}

Rect Inner(const SceneObject& object, Vec4 padding) {
    const Rect area = object.Require<UiRect>().Area();
    // Padding runs left, top, right, bottom while y points up, so the bottom goes to the lower
    // corner and the top to the upper one.
    return {area.min + Vec2{padding.x, padding.w}, area.max - Vec2{padding.z, padding.y}};
}

void CenterOn(UiRect& rect, Vec2 point) {
    // An area is relative to its pivot, so taking off its centre makes the result independent of
    // the pivot. A 100 by 100 cell with its pivot at the lower left has its centre at 50, 50; to
    // centre it on 200, 0 it is put at 150, -50. The size must be set before this.
    rect.Owner().SetLocalPosition({point - rect.Area().Center(), rect.Owner().LocalPosition().z});
}

}  // namespace

void GridLayout::Describe(Fields& fields) {
    fields("columns", columns)("cellSize", cellSize)("spacing", spacing)("padding", padding);
}

void GridLayout::Apply() {
    // The centre of the upper left cell, half a cell in from the corner.
    const Vec2 first = Inner(Owner(), padding).PointAt({0, 1}) + cellSize * Vec2{0.5f, -0.5f};
    // A column count below 1 would otherwise divide by zero.
    const int perRow = std::max(columns, 1);
    for (int index = 0; UiRect * cell : ActiveChildren(Owner())) {
        cell->SetSize(cellSize);
        // With 3 columns, index 4 lands in column 1 of row 1; the row is negated because rows go
        // down.
        CenterOn(*cell, first + (cellSize + spacing) * Vec2(index % perRow, -(index / perRow)));
        ++index;
    }
}

Vec2 GridLayout::PreferredSize() const {
    const int perRow = std::max(columns, 1);
    // Rounds the rows up: 7 children in 3 columns need 3 rows. The width counts full rows even
    // when there are fewer children.
    const Vec2 counts(perRow, (int(ActiveChildren(Owner()).size()) + perRow - 1) / perRow);
    // There is one gap fewer than cells. The maximum keeps an empty grid from having a height of
    // minus one gap.
    return glm::max(counts * (cellSize + spacing) - spacing, 0.0f) + Total(padding);
}

void ListLayout::Describe(Fields& fields) {
    fields("vertical", vertical)("spacing", spacing)("padding", padding);
}

void ListLayout::Apply() {
    // The flag doubles as the vector index: 0 is x and 1 is y.
    const int axis = vertical;
    const Vec2 direction = vertical ? Vec2{0, -1} : Vec2{1, 0};
    const Rect inner = Inner(Owner(), padding);
    // The leading edge of the next item, measured from the centre. In a row 300 wide, items of 100
    // and 50 with a gap of 10 get their centres at -100 and -15.
    float along = -inner.Size()[axis] / 2;
    for (UiRect* item : FittedChildren(Owner())) {
        const float extent = item->Area().Size()[axis];
        CenterOn(*item, inner.Center() + direction * (along + extent / 2));
        along += extent + spacing;
    }
}

Vec2 ListLayout::PreferredSize() const {
    const int axis = vertical;
    Vec2 size;
    // Cancels the gap that the loop adds after the last item.
    size[axis] = -spacing;
    for (const UiRect* item : FittedChildren(Owner())) {
        size[axis] += item->Area().Size()[axis] + spacing;
        size[1 - axis] = std::max(size[1 - axis], item->Area().Size()[1 - axis]);
    }
    return glm::max(size, 0.0f) + Total(padding);
}

void SizeFitter::Describe(Fields& fields) {
    fields("horizontal", horizontal)("vertical", vertical);
}

void SizeFitter::Apply() {
    auto& rect = Owner().Require<UiRect>();
    // Needs a SizeSource on the same object. An axis that is not fitted keeps its current size.
    const Vec2 preferred = Owner().Require<SizeSource>().PreferredSize();
    rect.SetSize({horizontal ? preferred.x : rect.Area().Width(), vertical ? preferred.y : rect.Area().Height()});
}

void AspectFitter::Describe(Fields& fields) {
    fields("aspectRatio", aspectRatio)("cover", cover);
}

void AspectFitter::Apply() {
    auto& rect = Owner().Require<UiRect>();
    const Vec2 parent = rect.ParentArea().Size();
    // Compares the parent's height with the height at which the widths match. For a 200 by 100
    // parent and a ratio of 1 these are 100 and 200: covering takes 200, fitting inside takes 100.
    const float height =
        cover ? std::max(parent.y, parent.x / aspectRatio) : std::min(parent.y, parent.x / aspectRatio);
    rect.SetSize({height * aspectRatio, height});
}

void HeightScaler::Apply() {
    auto& rect = Owner().Require<UiRect>();
    const Vec2 parent = rect.ParentArea().Size();
    // Without a height the scale would be zero, and the division below would fail.
    if (parent.y <= 0) return;
    const float scale = parent.y / Canvas::kDesignSize.y;
    Owner().SetLocalScale({scale, scale, 1});
    // Dividing by the scale cancels it, so the scaled rectangle matches the parent's size again.
    rect.SetSize(parent / scale);
}
