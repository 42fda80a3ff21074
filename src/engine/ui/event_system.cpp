/*
 * Turns each touch into pointer callbacks on scene objects. Deliver finds what lies under the
 * finger, updates its hover target and then hands over to Press, Move or Lift. State is kept per
 * finger from touch down to lift or cancel, except for the selection, which all fingers share.
 * Handlers are sought upwards from the topmost hit, so a touch on a label can reach the button
 * that holds it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<EventSystem> kType{"EventSystem"};

/// In canvas units: a finger that moves less is still tapping.
constexpr float kDragThreshold = 10;

Ref<EventSystem> current;

bool Covers(const SceneObject& object, Vec2 point) {
    const UiRect* rect = object.Get<UiRect>();
    // An element flattened by a scale of 0 must be refused here: the inverse transform gives 0 on
    // that axis, which its local area may well contain.
    if (!rect || rect->WorldArea().Empty()) return false;
    // Testing in local space makes the hit exact for rotated elements too.
    return rect->Area().Contains(object.InverseTransformPoint({point, 0}));
}

void CollectHits(SceneObject& object, Vec2 point, std::vector<SceneObject*>& hits) {
    // A point outside a running mask rules out the whole subtree, as the mask hides it from view.
    if (const auto* mask = object.Get<Mask>(); mask && mask->Running() && !Covers(object, point)) return;
    const auto* graphic = object.layer == Layer::UI ? object.Get<Graphic>() : nullptr;
    if (graphic && graphic->Running() && graphic->touchable && Covers(object, point)) hits.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.ActiveSelf() && !child.Get<Canvas>()) CollectHits(child, point, hits);
    }
}

template <class Handler>
SceneObject* NearestWith(const Ref<SceneObject>& start) {
    for (SceneObject* object = start.Get(); object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->Running() && dynamic_cast<Handler*>(component.get())) return object;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    return current && current->Running() ? current.Get() : nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vec2 point) {
    std::vector<SceneObject*> hits;
    for (const Canvas* canvas : Canvas::All()) CollectHits(canvas->Owner(), Canvas::ScreenToWorld(point), hits);
    // Hits are gathered in drawing order, so reversing puts what is drawn last, and thus on top,
    // first.
    std::ranges::reverse(hits);
    return hits;
}

void EventSystem::OnEnable() {
    current = this;
}

void EventSystem::OnFrame() {
    Send(selected.Get(), &PressHandler::OnUpdateSelected);
}

void EventSystem::Deliver(const TouchEvent& touch) {
    using Phase = TouchEvent::Phase;
    const auto [id, position] = touch.touch;
    // A new touch replaces any record left under the same id.
    if (touch.phase == Phase::began) fingers[id] = {.event{id, position, {}, position}};
    const auto known = fingers.find(id);
    // Drops moves and lifts of a finger whose start was not seen here or which has already been
    // lifted.
    if (known == fingers.end()) return;

    Finger& finger = known->second;
    const std::vector<SceneObject*> hits = RaycastAll(position);
    finger.event.hit = hits.empty() ? nullptr : hits.front();
    // Stores the new position and subtracts the old one: from x 10 to x 14 gives a delta of 4.
    finger.event.delta = position - std::exchange(finger.event.position, position);
    // Must come before the phases below: Press takes its target from `over`, and Lift compares
    // against it.
    Hover(finger, NearestWith<PressHandler>(finger.event.hit));

    if (touch.phase == Phase::began) return Press(finger);
    if (touch.phase == Phase::moved) return Move(finger);
    Lift(finger, touch.phase == Phase::ended);
    fingers.erase(known);
}

void EventSystem::Select(SceneObject* object) {
    if (selected == object) return;
    Send(std::exchange(selected, object).Get(), &PressHandler::OnDeselect);
    Send(object, &PressHandler::OnSelect);
}

void EventSystem::Press(Finger& finger) {
    // The press and drag targets are fixed now and stay the same wherever the finger goes later.
    // They may be two objects, such as a button inside a scrolling list.
    finger.pressed = finger.over;
    finger.draggable = NearestWith<DragHandler>(finger.event.hit);
    Select(finger.pressed.Get());
    Send(finger.pressed.Get(), &PressHandler::OnPointerDown, finger.event);
}

void EventSystem::Move(Finger& finger) {
    PointerEvent& event = finger.event;
    if (!finger.draggable) return;
    if (!finger.dragging) {
        // Until the drag begins, delta is the whole way from the press, so the movement held back
        // is not lost. At 2 pixels per unit the threshold is 20 pixels: pressed at x 100, a finger
        // at 115 does nothing, and at 123 it starts a drag with delta 23. Later moves carry only
        // their own step.
        event.delta = event.position - event.pressPosition;
        if (glm::length(event.delta) < kDragThreshold * Canvas::PixelsPerUnit()) return;
        finger.dragging = true;
        // A drag taken over by another object ends the press early, and the cleared `pressed`
        // keeps Lift from sending a second OnPointerUp.
        if (finger.pressed != finger.draggable) {
            Send(std::exchange(finger.pressed, nullptr).Get(), &PressHandler::OnPointerUp, event);
        }
        Send(finger.draggable.Get(), &DragHandler::OnBeginDrag, event);
    }
    Send(finger.draggable.Get(), &DragHandler::OnDrag, event);
}

// Order matters to handlers: up, then end of drag or click, then exit. A drag never ends in a
// click, nor does a cancelled touch, for which `mayClick` is false.
void EventSystem::Lift(Finger& finger, bool mayClick) {
    Send(finger.pressed.Get(), &PressHandler::OnPointerUp, finger.event);
    if (finger.dragging) {
        Send(finger.draggable.Get(), &DragHandler::OnEndDrag, finger.event);
    } else if (mayClick && finger.pressed == finger.over) {
        Send(finger.pressed.Get(), &PressHandler::OnPointerClick, finger.event);
    }
    Hover(finger, nullptr);
}

void EventSystem::Hover(Finger& finger, SceneObject* object) {
    if (finger.over == object) return;
    // `over` is switched before the exit is sent; either side may be null, which Send ignores.
    Send(std::exchange(finger.over, object).Get(), &PressHandler::OnPointerExit, finger.event);
    Send(object, &PressHandler::OnPointerEnter, finger.event);
}
