#pragma once

#include <gmock/gmock.h>

#include "support/playtest.h"

/// A test that is played on each shape of screen, since a level is stretched to fill it.
class OnEveryScreen : public testing::TestWithParam<int> {
protected:
    static PlaytestOptions Screen() { return {.windowSize = kScreenShapes[GetParam()]}; }
    static bool Dead() { return Playtest::State() == EntityState::death; }
};

#define ON_EVERY_SCREEN(Suite)   \
    using Suite = OnEveryScreen; \
    INSTANTIATE_TEST_SUITE_P(Screen, Suite, testing::Range(0, int(std::size(kScreenShapes))))

/// In pixels of the map.
MATCHER_P3(IsNear, x, y, pixels, "") {
    *result_listener << "which is " << arg.x << "," << arg.y;
    return glm::distance(arg, Vec2(x, y)) <= float(pixels);
}
