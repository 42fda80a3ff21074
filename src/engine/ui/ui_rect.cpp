/*
 * Works out a rectangle from its parent's area, its anchor, its pivot and a size delta. Refresh
 * does this and passes a changed area on down to the children; the setters and OnParentChanged
 * lead to it. An area is relative to the object's own pivot, and an anchored position is the local
 * position less the anchor point.
 */
#include "engine/ui/ui_rect.h"

#include <utility>

#include "engine/scene/fields.h"

namespace {

const ComponentType<UiRect> kType{"UiRect"};

}  // namespace

void ReadValue(const AssetValue& from, Anchor& to) {
    if (!from.IsText()) {
        const auto shares = from.As<Vec4>();
        to = {{shares.x, shares.y}, {shares.z, shares.w}};
        return;
    }
    constexpr std::string_view kNames[] = {"bottom-left", "bottom",   "bottom-right", "left",      "center",
                                           "right",       "top-left", "top",          "top-right", "fill"};
    const int index = from.Choice(kNames);
    // The names run in rows of three from the bottom left: "top-right", 8, gives 1, 1. The last
    // name, "fill", is not a point and is handled apart.
    const Vec2 point = Vec2(index % 3, index / 3) * 0.5f;
    to = kNames[index] == "fill" ? Anchor{{0, 0}, {1, 1}} : Anchor{point, point};
}

void UiRect::Describe(Fields& fields) {
    fields("anchor", anchor)("pivot", pivot)("size", sizeDelta)("at", at)("inset", inset);
    fields("anchorPoint", anchorPoint);  // For copies, whose local position already includes it.
}

void UiRect::OnParentChanged() {
    // The starting values are used up once, so a later change of parent keeps the offset of that
    // moment. Refresh then carries the offset over to the new anchor point.
    if (const auto offset = std::exchange(at, std::nullopt)) SetAnchoredPosition(*offset);
    if (const auto edges = std::exchange(inset, std::nullopt)) SetOffsets({edges->x, edges->w}, {-edges->z, -edges->y});
    Refresh();
}

Rect UiRect::WorldArea() const {
    return Affine::Flatten(Owner().WorldMatrix())(area);
}

Rect UiRect::ParentArea() const {
    const UiRect* above = Owner().Parent() ? Owner().Parent()->Get<UiRect>() : nullptr;
    return above ? above->area : Rect{};
}

Vec2 UiRect::AnchoredPosition() const {
    return Vec2(Owner().LocalPosition()) - anchorPoint;
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    Owner().SetLocalPosition({anchorPoint + position, Owner().LocalPosition().z});
}

void UiRect::SetSizeDelta(Vec2 delta) {
    if (std::exchange(sizeDelta, delta) != delta) Refresh();
}

void UiRect::SetOffsets(Vec2 lowerLeft, Vec2 upperRight) {
    // With a pivot of 0.5, offsets of 10 and -30 on an axis give a position of -10 and a size
    // delta of -40.
    SetAnchoredPosition(glm::mix(lowerLeft, upperRight, pivot));
    SetSizeDelta(upperRight - lowerLeft);
}

void UiRect::SetAnchor(Anchor newAnchor) {
    anchor = newAnchor;
    Refresh();
}

void UiRect::Refresh() {
    const Rect parent = ParentArea();
    // Must be read before anchorPoint changes, as it is measured from that point.
    const Vec2 offset = AnchoredPosition();
    const Vec2 point = parent.PointAt(anchor.min + (anchor.max - anchor.min) * pivot);
    if (std::exchange(anchorPoint, point) != point) SetAnchoredPosition(offset);

    // Anchors that span a parent 200 wide, with a delta of -40, give a width of 160; anchors at
    // one point leave the delta as the size.
    const Vec2 size = parent.Size() * (anchor.max - anchor.min) + sizeDelta;
    const Rect newArea = Rect::At(-size * pivot, size);
    // Children depend on this area alone, so an unchanged one ends the descent. It is stored
    // before the loop because they read it through ParentArea.
    if (std::exchange(area, newArea) == newArea) return;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (auto* child = Owner().Child(i).Get<UiRect>()) child->Refresh();
    }
}
