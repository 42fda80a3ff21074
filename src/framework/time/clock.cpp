/*
 * Measures time in milliseconds since Init, from either the engine's time or the wall clock.
 * Update moves the previous frame's time into lastFrameTime as it stores the new one, and
 * DeltaTime is their difference.
 */
#include "framework/time/clock.h"

#include <algorithm>
#include <chrono>

#include <fmt/chrono.h>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "framework/toolbox/utils.h"

namespace {

// In wall clock mode DeltaTime gives 0 - (-30) = 30 between Init and the first Update.
constexpr std::int64_t kAssumedFirstFrameMs = 30;

}  // namespace

std::int64_t Clock::LocalTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto now = Device::Now();
    const std::chrono::seconds zone(fmt::localtime(std::chrono::system_clock::to_time_t(now)).tm_gmtoff);
    return Utils::GetTicksFromJavaTime(0) + std::chrono::floor<Ticks>(now.time_since_epoch() + zone).count();
}

void Clock::Init() {
    beginTime = Reading();
    frameTime = 0;
    lastFrameTime = -kAssumedFirstFrameMs;
}

void Clock::Update() {
    lastFrameTime = frameTime.exchange(Reading() - beginTime);
}

std::int64_t Clock::DeltaTime() const {
    // The wall clock can be set back, which would make the difference negative.
    return UseEngineTime ? EngineDeltaTime() : std::max<std::int64_t>(frameTime - lastFrameTime, 0);
}

std::int64_t Clock::EngineDeltaTime() const {
    return std::int64_t(Time::Delta() * 1000);
}

float Clock::DeltaTimeSec() const {
    return UseEngineTime ? Time::Delta() : float(DeltaTime()) / 1000;
}

std::int64_t Clock::Reading() const {
    return UseEngineTime ? std::int64_t(float(Time::Now()) * 1000) : TickToMilliSec(LocalTicks());
}
