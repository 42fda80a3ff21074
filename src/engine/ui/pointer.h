#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

class SceneObject;

/// One finger at one moment. Points are pixels from the lower left corner of the screen.
struct PointerEvent {
    int finger = 0;
    Vec2 position;
    /// Since the last event of this finger; at the start of a drag, since the press.
    Vec2 delta;
    Vec2 pressPosition;
    /// The topmost touchable element under the finger.
    Ref<SceneObject> hit;
};

/// For a component that answers presses. They go to the nearest object, from the element touched upwards, that has
/// one; a release goes to the object that got the press.
class PressHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Released on the object that was pressed, with no drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnSubmit(const PointerEvent&) {}

    /// The object pressed last is the selected one, and hears so every frame.
    virtual void OnSelect() {}
    virtual void OnUpdateSelected() {}
    virtual void OnDeselect() {}

protected:
    ~PressHandler() = default;
};

/// For a component that answers drags, found the same way. A drag takes the press away from any other object.
class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};
