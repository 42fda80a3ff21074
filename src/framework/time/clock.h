#pragma once

#include <atomic>
#include <cstdint>

#include "framework/singleton.h"

/// The frame's time in whole milliseconds, which timers go by. Any thread may read `FrameTime`.
class Clock : public BaseClass<Clock> {
public:
    /// Ticks are units of 100 ns.
    static std::int64_t TickToMilliSec(std::int64_t ticks) { return ticks / 10000; }
    /// The local time of day, in ticks since the start of the year 1.
    static std::int64_t LocalTicks();

    /// Counts from now on, not from the start.
    void Init();
    void Shutdown() {}
    void Update();

    std::int64_t FrameTime() const { return frameTime; }
    float FrameTimeSec() const { return float(frameTime) / 1000; }
    std::int64_t DeltaTime() const;
    std::int64_t EngineDeltaTime() const;
    float DeltaTimeSec() const;

    /// False follows the wall clock instead of the engine's frames.
    bool UseEngineTime = true;

private:
    std::int64_t Reading() const;

    std::int64_t beginTime = 0;
    std::atomic<std::int64_t> frameTime = 0;
    std::int64_t lastFrameTime = 0;
};
