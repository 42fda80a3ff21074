#include "framework/time/clock.h"

#include <algorithm>
#include <chrono>

#include "engine/core/time.h"

namespace {

constexpr std::int64_t kAssumedFirstFrameMs = 30;

}  // namespace

void Clock::Init() {
    beginTime = Reading();
    frameTime = 0;
    lastFrameTime = -kAssumedFirstFrameMs;
}

void Clock::Update() {
    lastFrameTime = frameTime.exchange(Reading() - beginTime);
}

std::int64_t Clock::DeltaTime() const {
    return UseEngineTime ? EngineDeltaTime() : std::max<std::int64_t>(frameTime - lastFrameTime, 0);
}

std::int64_t Clock::EngineDeltaTime() const {
    return std::int64_t(Time::Delta() * 1000);
}

float Clock::DeltaTimeSec() const {
    return UseEngineTime ? Time::Delta() : float(DeltaTime()) / 1000;
}

std::int64_t Clock::Reading() const {
    using namespace std::chrono;
    if (UseEngineTime) return std::int64_t(float(Time::Now()) * 1000);
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
