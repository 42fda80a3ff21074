#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer.h"

/// Turns its object's pointer events into plain callbacks, each of them optional.
class EventTriggerListener : public Component, public PressHandler {
public:
    using VoidDelegate = std::function<void(SceneObject&)>;
    using VectorDelegate = std::function<void(SceneObject&, Vec2)>;

    /// The object's listener, added when it has none.
    static EventTriggerListener& Get(SceneObject& object) { return object.GetOrAdd<EventTriggerListener>(); }

    void OnPointerClick(const PointerEvent&) override { Call(onClick); }
    void OnPointerDown(const PointerEvent&) override { Call(onDown); }
    void OnPointerEnter(const PointerEvent&) override { Call(onEnter); }
    void OnPointerExit(const PointerEvent&) override { Call(onExit); }
    void OnPointerUp(const PointerEvent&) override { Call(onUp); }
    void OnSelect() override { Call(onSelect); }
    void OnUpdateSelected() override { Call(onUpdateSelect); }

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

private:
    void Call(const VoidDelegate& callback) const;
};

/// Turns its object's drags into two optional actions.
class MyScrollview : public Component, public DragHandler {
public:
    void OnDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;

    Callback OnDragCall, OnEndDragCall;
};

/// Passes a click on to every other element under the finger, as a submit and then as a click.
class PushDownEvent : public Component, public PressHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;

private:
    void PassEvent(const PointerEvent& event, void (PressHandler::*kind)(const PointerEvent&)) const;
};
