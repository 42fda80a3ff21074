#pragma once

#include <cstdint>

/// The game's one source of chance. A seed gives the same draws on every machine. Main thread only.
namespace Random {

void Seed(std::uint64_t seed);

/// From `min` up to, but without, `max`; `min` when there is nothing between them.
int Range(int min, int max);
/// From `min` to `max`, both included.
float Range(float min, float max);

}  // namespace Random
