#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "framework/events/logic_event.h"

/// Base of whatever receives events. An override of `HandleEvent` calls this one first.
class EventHandler : public Referable {
public:
    virtual ~EventHandler() = default;

    /// Registering twice means hearing each event twice.
    void RegisterEvent(EventDef id);
    void UnRegisterEvent(EventDef id);

    virtual void HandleEvent(EventDef id, LogicEvent& event);

    /// Optional; hears every event that this handler gets.
    std::function<void(EventDef, LogicEvent&)> Handler;
};
