/*
 * Keeps the timers in one list and fires the due ones in list order at each Update. Killing only
 * clears Valid; the record leaves the list at the start of the next Update. The mutex guards the
 * list and mCurTimer, and is released around each handler, so that a handler may set, kill or
 * reset timers.
 */
#include "framework/time/timer_manager.h"

#include <algorithm>

#include "framework/time/clock.h"

void TimerManager::Update() {
    const std::int64_t now = Clock::Ins().FrameTime();
    std::unique_lock lock(mutex);
    std::erase_if(mListTimer, [](const Record& timer) { return !timer->Valid; });

    // Timers added meanwhile wait for the next pass; a handler may also reset the list.
    for (std::size_t i = 0, count = mListTimer.size(); i < std::min(count, mListTimer.size()); ++i) {
        // The period must be exceeded, not just reached: 1000 ms begun at 0 does not fire at 1000
        // but does at 1016.
        if (!mListTimer[i]->Valid || now - mListTimer[i]->BeginTime <= mListTimer[i]->Elapse) continue;
        // The local copy keeps the timer alive if its handler resets the list; mCurTimer is how
        // KillCurTimer finds it.
        const Record timer = mCurTimer = mListTimer[i];
        // Lateness is not made up: fired at 1016, a 1000 ms timer is next due after 2016. Setting
        // this before the handler runs means that a throwing handler waits a full period too.
        timer->BeginTime = now;
        lock.unlock();
        try {
            if (timer->Handler) timer->Handler();
        } catch (...) {
            // A repeating timer would fill the log; it keeps its state and fires again.
        }
        lock.lock();
        mCurTimer = nullptr;
    }
}

void TimerManager::SetTimer(TimerID id, std::int64_t ms, Callback handler) {
    const std::scoped_lock lock(mutex);
    // GetTimer locks the mutex again, which works because it is recursive. Holding it across both
    // calls stops two threads from adding the same id.
    if (!GetTimer(id)) Append(id, ms, std::move(handler));
}

TimerManager::Record TimerManager::SetTimer(std::int64_t ms, Callback handler) {
    const std::scoped_lock lock(mutex);
    return Append(TimerID{++mTimerID}, ms, std::move(handler));
}

TimerManager::Record TimerManager::SetOnceTimer(std::int64_t ms, Callback action) {
    return SetTimer(ms, [this, action = std::move(action)] {
        // Killed before the action runs, so that an action that throws is not repeated.
        KillCurTimer();
        if (action) action();
    });
}

void TimerManager::KillTimer(TimerID id) {
    const std::scoped_lock lock(mutex);
    if (const Record timer = GetTimer(id)) timer->Valid = false;
}

void TimerManager::KillCurTimer() {
    if (const Record timer = CurTimer()) KillTimer(timer->EventID);
}

void TimerManager::Reset() {
    const std::scoped_lock lock(mutex);
    // The id counter is left alone, so automatic ids are not reused after a reset.
    mListTimer.clear();
}

TimerManager::Record TimerManager::GetTimer(TimerID id) const {
    const std::scoped_lock lock(mutex);
    const auto found =
        std::ranges::find_if(mListTimer, [id](const Record& timer) { return timer->Valid && timer->EventID == id; });
    return found == mListTimer.end() ? nullptr : *found;
}

TimerManager::Record TimerManager::ModifyTimerElapse(TimerID id, std::int64_t ms) {
    const std::scoped_lock lock(mutex);
    Record timer = GetTimer(id);
    if (timer) timer->Elapse = ms;
    return timer;
}

TimerManager::Record TimerManager::ResetBeginTime(TimerID id) {
    const std::scoped_lock lock(mutex);
    Record timer = GetTimer(id);
    if (timer) timer->BeginTime = Clock::Ins().FrameTime();
    return timer;
}

int TimerManager::GetCount() const {
    const std::scoped_lock lock(mutex);
    return int(mListTimer.size());
}

TimerManager::Record TimerManager::CurTimer() const {
    const std::scoped_lock lock(mutex);
    return mCurTimer;
}

TimerManager::Record TimerManager::Append(TimerID id, std::int64_t ms, Callback handler) {
    // The period counts from the current frame's time, not from the instant of the call.
    return mListTimer.emplace_back(
        std::make_shared<LogicTimer>(LogicTimer{id, ms, Clock::Ins().FrameTime(), std::move(handler)}));
}
