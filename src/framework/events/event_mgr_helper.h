#pragma once

#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "framework/events/event_handler.h"
#include "framework/singleton.h"

/// The event bus. Any thread may push; handlers are registered and called on the main thread, once a frame, in the
/// order of the pushes and then of the registrations. What is pushed during a pass waits for the next.
class EventMgrHelper : public SingletonObject<EventMgrHelper> {
public:
    /// Makes the bus exist, on the main thread, before any worker asks for it.
    void Init() { isInit = true; }

    void RegisterEventHandler(EventDef id, EventHandler& handler);
    void UnRegisterEventHandler(EventDef id, EventHandler& handler);

    /// With `checkSame`, the push is dropped while an event of that id is waiting.
    void PushEvent(EventDef id, int int0 = -1, int int1 = -1, std::string_view str0 = "", std::string_view str1 = "",
                   bool checkSame = false, float float0 = -1, float float1 = -1);
    void PushEventEx(EventDef id, std::any object0, std::any object1 = {}, int int0 = -1, int int1 = -1,
                     std::string_view str0 = "", std::string_view str1 = "", bool checkSame = false, float float0 = -1,
                     float float1 = -1);
    /// Pushes `EventDef::Callback` with the action as object 0.
    void PushAction(Callback action);
    void PushEventWhenNotExist(EventDef id) { PushEvent(id, -1, -1, "", "", true); }

    /// These look at the events that wait for the next pass.
    bool ExistEvent(EventDef id) const;
    int GetCount() const;

    void OnFrame() override;

    bool isInit = false;

private:
    using Events = std::vector<std::shared_ptr<LogicEvent>>;

    bool IsWaiting(EventDef id) const;
    void Dispatch(std::shared_ptr<LogicEvent> event);

    std::map<EventDef, std::vector<Ref<EventHandler>>> mDicHandler;
    mutable std::mutex mutex;  // Guards mListEvent; never held while a handler runs.
    Events mListEvent;
    Events dispatching;
};

/// Has the main thread run `action` at the bus's next pass; nothing for an empty one. Any thread may call it.
void RunOnMainThread(Callback action);
