#include "framework/ui/pointer_relays.h"

#include "engine/scene/fields.h"
#include "engine/ui/event_system.h"

namespace {

const ComponentType<EventTriggerListener> kListenerType{"EventTriggerListener"};
const ComponentType<MyScrollview> kScrollviewType{"MyScrollview"};
const ComponentType<PushDownEvent> kPushDownType{"PushDownEvent"};

}  // namespace

void EventTriggerListener::Call(const VoidDelegate& callback) const {
    if (callback) callback(Owner());
}

void MyScrollview::OnDrag(const PointerEvent&) {
    if (OnDragCall) OnDragCall();
}

void MyScrollview::OnEndDrag(const PointerEvent&) {
    if (OnEndDragCall) OnEndDragCall();
}

void PushDownEvent::OnPointerClick(const PointerEvent& event) {
    // A click that was passed on is not passed on again: two of these would send it back and forth for ever.
    static bool passing = false;
    if (std::exchange(passing, true)) return;
    PassEvent(event, &PressHandler::OnSubmit);
    PassEvent(event, &PressHandler::OnPointerClick);
    passing = false;
}

void PushDownEvent::PassEvent(const PointerEvent& event, void (PressHandler::*kind)(const PointerEvent&)) const {
    for (SceneObject* hit : EventSystem::RaycastAll(event.position)) {
        if (event.hit != hit) EventSystem::Send(hit, kind, event);
    }
}
