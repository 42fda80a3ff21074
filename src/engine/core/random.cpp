#include "engine/core/random.h"

#include <random>

namespace {

// The standard fixes this generator's output but not that of its distributions, so the ranges are made here.
std::mt19937_64 generator{std::random_device{}()};

}  // namespace

void Random::Seed(std::uint64_t seed) {
    generator.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return int(min + std::int64_t(generator() % std::uint64_t(std::int64_t(max) - min)));
}

float Random::Range(float min, float max) {
    const double share = double(generator() >> 32) / 0xffffffffu;
    return float(min + (double(max) - min) * share);
}
