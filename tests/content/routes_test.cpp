/*
 * Plays each level that has a route file and expects the findings of its proof to pass, one test
 * per level.
 */
#include <gtest/gtest.h>

#include "support/level_proof.h"
#include "support/playtest.h"
#include "support/route.h"

namespace {

std::vector<std::string> LevelsWithRoutes() {
    std::vector<std::string> levels;
    for (const auto& file : std::filesystem::directory_iterator(Route::Folder())) levels.push_back(file.path().stem());
    // Directory iteration has no fixed order, so sorting keeps the order of the tests stable.
    std::ranges::sort(levels);
    return levels;
}

class Level : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Level, IsWonByItsRouteAndByNoShortcut) {
    const std::string& level = GetParam();
    Playtest game{level};
    const std::vector<Finding> findings = ProveLevel(game, level, Route::Read(Route::FileOf(level)));
    for (const Finding& finding : findings) EXPECT_TRUE(finding.passed) << finding.text;
}

// File stems become test names.
INSTANTIATE_TEST_SUITE_P(Every, Level, testing::ValuesIn(LevelsWithRoutes()), [](auto& info) { return info.param; });
