#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/math.h"

/// Matches a vector that lies within a thousandth of the expected one; coordinates left out are 0.
inline auto IsAt(float x, float y, float z = 0, float w = 0) {
    return testing::Truly([expected = Vec4{x, y, z, w}](const auto& actual) {
        Vec4 padded;
        for (int i = 0; i < actual.length(); ++i) padded[i] = actual[i];
        if (glm::distance(padded, expected) < 1e-3f) return testing::AssertionSuccess();
        return testing::AssertionFailure() << fmt::format("({}, {}, {}, {})", padded.x, padded.y, padded.z, padded.w);
    });
}
