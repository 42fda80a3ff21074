/*
 * Counts frames in atomics that `Advance` moves on, and derives the times from them. Sixty frames
 * at scale 0.5 add one second to `SinceStart` and half a second to `Now`.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<std::int64_t> frame;
std::atomic<double> scaledFrames;  // In frames, so that whole seconds stay exact.
std::atomic<float> scale = 1;

}  // namespace

std::int64_t Time::Frame() {
    return frame;
}

double Time::SinceStart() {
    return double(frame) / kFramesPerSecond;
}

double Time::Now() {
    return scaledFrames / kFramesPerSecond;
}

float Time::Delta() {
    return kStep * scale;
}

void Time::SetScale(float newScale) {
    // A negative scale becomes 0, so `Now` cannot run backwards.
    scale = std::max(newScale, 0.0f);
}

void Time::Advance() {
    ++frame;
    scaledFrames = scaledFrames + scale;
}
