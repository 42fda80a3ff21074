#include "framework/events/logic_event.h"

#include <mutex>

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
    event->Object0.reset();
    event->Object1.reset();
    event->DicParam0.clear();

    const std::scoped_lock lock(poolMutex);
    msEventPool.Free(std::move(event));
}
