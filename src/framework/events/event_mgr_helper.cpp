#include "framework/events/event_mgr_helper.h"

#include <algorithm>

#include "engine/core/log.h"

void EventMgrHelper::RegisterEventHandler(EventDef id, EventHandler& handler) {
    mDicHandler[id].emplace_back(handler);
}

void EventMgrHelper::UnRegisterEventHandler(EventDef id, EventHandler& handler) {
    const auto entry = mDicHandler.find(id);
    if (entry == mDicHandler.end()) return;
    auto& handlers = entry->second;
    const auto found = std::ranges::find(handlers, &handler, &Ref<EventHandler>::Get);
    if (found != handlers.end()) handlers.erase(found);
}

void EventMgrHelper::PushEvent(EventDef id, int int0, int int1, std::string_view str0, std::string_view str1,
                               bool checkSame, float float0, float float1) {
    PushEventEx(id, {}, {}, int0, int1, str0, str1, checkSame, float0, float1);
}

void EventMgrHelper::PushEventEx(EventDef id, std::any object0, std::any object1, int int0, int int1,
                                 std::string_view str0, std::string_view str1, bool checkSame, float float0,
                                 float float1) {
    const std::scoped_lock lock(mutex);
    if (checkSame && IsWaiting(id)) return;
    LogicEvent& event = *mListEvent.emplace_back(LogicEvent::CreateEvent());
    event.Event = id;
    event.Object0 = std::move(object0);
    event.Object1 = std::move(object1);
    event.IntParam0 = int0;
    event.IntParam1 = int1;
    event.StrParam0 = str0;
    event.StrParam1 = str1;
    event.FloatParam0 = float0;
    event.FloatParam1 = float1;
}

void EventMgrHelper::PushAction(Callback action) {
    std::shared_ptr<LogicEvent> event = LogicEvent::CreateEvent();
    event->Event = EventDef::Callback;
    event->SetAction(std::move(action));
    const std::scoped_lock lock(mutex);
    mListEvent.push_back(std::move(event));
}

bool EventMgrHelper::ExistEvent(EventDef id) const {
    const std::scoped_lock lock(mutex);
    return IsWaiting(id);
}

int EventMgrHelper::GetCount() const {
    const std::scoped_lock lock(mutex);
    return int(mListEvent.size());
}

void EventMgrHelper::OnFrame() {
    {
        const std::scoped_lock lock(mutex);
        dispatching.swap(mListEvent);
    }
    for (auto& event : dispatching) Dispatch(std::move(event));
    dispatching.clear();
}

bool EventMgrHelper::IsWaiting(EventDef id) const {
    return std::ranges::any_of(mListEvent, [id](const auto& event) { return event->Event == id; });
}

void EventMgrHelper::Dispatch(std::shared_ptr<LogicEvent> event) {
    const EventDef id = event->Event;
    const auto entry = mDicHandler.find(id);
    if (entry == mDicHandler.end()) return Log::Info("event = " + NameOf(id) + " not find Handler");

    Guarded([&handlers = entry->second, id, &event] {
        for (std::size_t i = 0; i < handlers.size(); ++i) {  // A handler may register another.
            if (EventHandler* handler = handlers[i].Get()) handler->HandleEvent(id, *event);
        }
    });
    if (!event->Locked) LogicEvent::DestroyEvent(std::move(event));
}

void RunOnMainThread(Callback action) {
    if (action) EventMgrHelper::Ins().PushAction(std::move(action));
}
