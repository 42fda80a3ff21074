/*
 * Moves a content rectangle with one finger, and by its own speed once released. During a drag
 * OnDrag sets the position while OnLateFrame just measures the speed; at other times OnLateFrame
 * springs the content back or lets it coast. Both rely on WayBack, which gives zero on an axis
 * where the content may stay.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<ScrollView> kType{"ScrollView"};

/// Of a pull beyond the edge, the share that the content does not follow.
constexpr float kResistance = 0.6f;
constexpr float kSpringSeconds = 0.1f;
// Shares of one frame: the speed kept while coasting, and the weight of the newest move in the speed of a drag.
constexpr float kCoasting = 0.96f;
constexpr float kSpeedTracking = 0.35f;
// At or below this speed coasting stops, where the decay alone would let it creep on.
constexpr float kRestingSpeed = 2;

}  // namespace

void ReadValue(const AssetValue& from, ScrollView::Movement& to) {
    ReadEnum(from, to, {"unrestricted", "elastic"});
}

void ScrollView::Describe(Fields& fields) {
    fields("content", content)("horizontal", horizontal)("vertical", vertical)("movement", movement);
    fields("inertia", inertia);
}

void ScrollView::OnDisable() {
    // A drag left open would make OnBeginDrag turn away the next finger.
    dragging = false;
    velocity = {};
}

void ScrollView::OnLateFrame() {
    if (!content) return;
    Vec2 position = content->AnchoredPosition();
    if (dragging) {
        // Blends over several frames, so a finger that pauses before release leaves little speed:
        // from 1000, two still frames leave 650 and then about 423.
        if (inertia) velocity = glm::mix(velocity, (position - lastPosition) / Time::kStep, kSpeedTracking);
        lastPosition = position;
        return;
    }
    const Vec2 wayBack = WayBack(position);
    for (const int axis : {0, 1}) {
        // The axes are independent: one may spring back while the other coasts. The spring takes
        // over the present speed.
        if (wayBack[axis] != 0) {
            const float rest = position[axis] + wayBack[axis];
            position[axis] = SmoothDamp(position[axis], rest, velocity[axis], kSpringSeconds, Time::kStep);
        } else {
            velocity[axis] = inertia && std::abs(velocity[axis]) > kRestingSpeed ? velocity[axis] * kCoasting : 0;
            position[axis] += velocity[axis] * Time::kStep;
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (dragging) return;
    dragging = true;
    finger = event.finger;
    // Resetting lastPosition too keeps movement from before the drag out of the first speed
    // measured.
    dragStart = lastPosition = content->AnchoredPosition();
    velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging || event.finger != finger) return;
    // Converts to the space of the content's parent, in which its position is counted, so that
    // scaling does not alter how far it follows.
    const auto local = [space = content->Owner().Parent()](Vec2 screenPoint) {
        return Vec2(space->InverseTransformPoint({Canvas::ScreenToWorld(screenPoint), 0}));
    };
    // Reckoned from the press and not from the last position, so resistance does not pile up from
    // event to event.
    const Vec2 position = dragStart + local(event.position) - local(event.pressPosition);
    // A pull 100 beyond the edge has a way back of -100, of which 0.6 is applied, so the content
    // shows 40 beyond.
    SetContentAnchoredPosition(position + WayBack(position) * kResistance);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (event.finger == finger) dragging = false;
}

void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 old = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : old.x, vertical ? position.y : old.y});
}

Vec2 ScrollView::WayBack(Vec2 position) const {
    if (movement == Movement::unrestricted) return {};
    const Rect view = content->ParentArea();
    const Rect own = content->Area();
    // Where the content's pivot would be in its parent, since local position less anchored
    // position is the anchor point.
    const Vec2 pivot = Vec2(content->Owner().LocalPosition()) + position - content->AnchoredPosition();
    Vec2 way;
    for (const int axis : {0, 1}) {
        // For a view from 0 to 100 and content from 0 to 300 about its pivot, the pivot may lie
        // between -200 and 0; at 30 the way back is -30.
        const float lowest = view.max[axis] - own.max[axis];
        const float highest = view.min[axis] - own.min[axis];
        // Content smaller than the view rests where it is anchored.
        way[axis] = lowest <= highest ? std::clamp(pivot[axis], lowest, highest) - pivot[axis] : -position[axis];
    }
    return way;
}
