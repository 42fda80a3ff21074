#pragma once

#include <cstdint>

/// The game's time. It counts frames, not the wall clock: a slow machine runs more frames, never a longer one.
/// Any thread may read it.
namespace Time {

constexpr int kFramesPerSecond = 60;
constexpr float kStep = 1.0f / kFramesPerSecond;

/// Frames begun since the start.
std::int64_t Frame();
/// Seconds since the start, whatever the scale.
double SinceStart();
/// Scaled seconds since the start.
double Now();
/// Scaled seconds that this frame covers.
float Delta();

/// 1 is normal speed; 0 holds everything that goes by `Delta` or `Now`.
void SetScale(float scale);

/// Called by the loop, once at the top of each frame.
void Advance();

}  // namespace Time
