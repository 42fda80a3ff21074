#pragma once

#include <cstdint>

/// How often the calling thread has used `new` so far.
std::int64_t AllocationsSoFar();
