#pragma once

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer.h"

/// Turns touches into pointer events, each finger on its own. Without a running one no canvas answers.
class EventSystem : public Component {
public:
    /// The one that started running last, or null.
    static EventSystem* Current();

    /// Every touchable element under a screen point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vec2 point);

    /// Calls the running handlers of that kind on exactly this object.
    template <class Handler, class... Args>
    static void Send(SceneObject* object, void (Handler::*callback)(const Args&...), const Args&... args) {
        for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            auto* handler = dynamic_cast<Handler*>(&component);
            if (handler && component.Running()) Guarded([&] { (handler->*callback)(args...); });
        }
    }

    void OnEnable() override;
    void OnFrame() override;

    void Deliver(const TouchEvent& touch);
    /// Null selects nothing.
    void Select(SceneObject* object);

private:
    struct Finger {
        PointerEvent event;
        Ref<SceneObject> over;
        Ref<SceneObject> pressed;
        Ref<SceneObject> draggable;
        bool dragging = false;
    };

    void Press(Finger& finger);
    void Move(Finger& finger);
    void Lift(Finger& finger, bool mayClick);
    static void Hover(Finger& finger, SceneObject* object);

    std::map<int, Finger> fingers;
    Ref<SceneObject> selected;
};
