/*
 * Plays the first level in a real window, quits, and checks in a second process on the same data
 * folder that the stars were kept and the guide stays away.
 */
#include <gmock/gmock.h>

#include "data/records/json_record.h"
#include "data/records/replies.h"
#include "endurance/desktop.h"

using testing::HasSubstr;
using testing::IsEmpty;

TEST(RealWindow, ANewPlayerWinsTheFirstLevelAndFindsItsStarsAtTheNextStart) {
    const Desktop desktop;
    const TempFolder data;

    GameProcess first(data.Path(), desktop.Window());
    desktop.PlayAsNewPlayer(first);
    const int stars = std::stoi(first.AwaitLine(R"("stars":)"));
    EXPECT_GT(stars, 0);
    // Quitting any earlier could cut off the report of the win.
    first.AwaitLine("结算成功");
    EXPECT_EQ(desktop.Quit(first), 0);
    EXPECT_THAT(first.Complaints(), IsEmpty());

    GameProcess second(data.Path(), desktop.Window());
    desktop.SignIn(second);
    desktop.EnterFirstLevel(second);
    EXPECT_EQ(desktop.Quit(second), 0);
    EXPECT_THAT(second.Complaints(), IsEmpty());

    const std::string& log = second.Output();
    EXPECT_THAT(log, testing::Not(HasSubstr("UIGuideView")));
    // The reply runs from the first brace after the marker to the end of that line. A reply that
    // cannot be read makes value() throw, which fails the test.
    const std::size_t reply = log.find('{', log.find("getlevel:"));
    const auto levels =
        ReadJson<LevelInfoReceive>(log.substr(reply, log.find('\n', reply) - reply)).value().DataOrEmpty();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[0].stars, stars);
}
