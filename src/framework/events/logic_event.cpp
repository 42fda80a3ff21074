#include "framework/events/logic_event.h"

#include <mutex>
#include <utility>

#include "framework/memory_pool.h"

namespace {

constexpr int kPoolSize = 50;

std::mutex poolMutex;
MemoryPool<LogicEvent> msEventPool(kPoolSize);

}  // namespace

std::shared_ptr<LogicEvent> LogicEvent::CreateEvent() {
    const std::scoped_lock lock(poolMutex);
    auto event = msEventPool.Alloc();
    return event ? event : std::make_shared<LogicEvent>();
}

void LogicEvent::DestroyEvent(std::shared_ptr<LogicEvent> event) {
    event->Event = EventDef::NONE;
    event->IntParam0 = event->IntParam1 = -1;
    event->FloatParam0 = event->FloatParam1 = -1;
    event->StrParam0.clear();
    event->StrParam1.clear();
    if (auto* action = std::any_cast<Callback>(&event->Object0)) {
        *action = nullptr;
        event->spareAction = std::move(event->Object0);
    }
    event->Object0.reset();
    event->Object1.reset();
    event->DicParam0.clear();

    const std::scoped_lock lock(poolMutex);
    msEventPool.Free(std::move(event));
}

void LogicEvent::SetAction(Callback action) {
    Object0 = spareAction.has_value() ? std::exchange(spareAction, {}) : std::any(Callback{});
    std::any_cast<Callback&>(Object0) = std::move(action);
}
