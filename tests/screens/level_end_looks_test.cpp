/*
 * Walks one level from the guide through death, retry and victory in four languages, looking for
 * text that does not fit at each stop. The helper look lets 1.2 seconds pass before it measures
 * and names the screen in a failure. The error log is checked once, at the end, and so covers the
 * whole walk.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "screens/level_road.h"
#include "screens/shared/help_type.h"

using enum ViewDef;

class LevelEndLooks : public testing::TestWithParam<SystemLanguage> {};

TEST_P(LevelEndLooks, EveryTextExistsAndFits) {
    LevelRoad game{{.language = GetParam()}, LevelRoad::Tutorial::unseen};
    const auto look = [&](const std::string& screen) {
        game.Run(1.2s);
        EXPECT_THAT(game.OverflowingTexts(), testing::IsEmpty()) << screen;
    };
    game.Enter();
    for (const char* step : {"friend", "hero", "aim", "hook"}) {
        look(step);
        game.Tap(UIGuideView, "btn_first");
    }
    game.Die();
    game.WaitForView(UIRebirthView);
    look("revive");
    game.Tap(UIRebirthView, "btn_close");
    look("loss");
    for (const HelpType type : {HelpType::SimpleLevel, HelpType::HpNotEnough}) {
        ViewManager::Ins().open(UIHelpView, {type});
        look(fmt::format("help{}", int(type)));
        game.Tap(UIHelpView, "btn_giveup");
    }
    game.TapIntoLevel(UISettlementView, "btn_faiagin");
    game.Win();
    // Measured before AwaitReveal, so that the settlement screen is looked at on its way in as
    // well as when it is finished.
    look("reveal");
    game.AwaitReveal();
    look("win");
    EXPECT_THAT(game.LogLines(LogLevel::error), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelEndLooks,
                         testing::Values(SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::Spanish,
                                         SystemLanguage::German));
