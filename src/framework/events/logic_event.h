#pragma once

#include <any>
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "framework/events/event_def.h"

/// One queued event. It is reset and reused after its dispatch, so a handler must not keep it.
class LogicEvent {
public:
    static constexpr const char* NUMBER_MIN_STR = "MIN";
    static constexpr const char* NUMBER_MAX_STR = "MAX";
    static constexpr const char* NUMBER_DEFAULT_STR = "DEFAULT";

    /// From the pool, and back into it. Any thread may call these.
    static std::shared_ptr<LogicEvent> CreateEvent();
    static void DestroyEvent(std::shared_ptr<LogicEvent> event);
    /// How many records exist, pooled ones included.
    static int LiveCount() { return liveCount; }

    LogicEvent() { ++liveCount; }
    LogicEvent(const LogicEvent&) = delete;
    ~LogicEvent() { --liveCount; }

    /// Makes it object 0, without allocating when this record has carried one before.
    void SetAction(Callback action);

    EventDef Event = EventDef::NONE;
    int IntParam0 = -1;
    int IntParam1 = -1;
    float FloatParam0 = -1;
    float FloatParam1 = -1;
    std::string StrParam0;
    std::string StrParam1;
    std::any Object0;
    std::any Object1;
    std::map<std::string, int> DicParam0;
    /// Keeps the record out of the pool.
    bool Locked = false;

private:
    static inline std::atomic<int> liveCount;

    std::any spareAction;  // Nothing, or an empty `Callback`, whose memory is worth keeping.
};
