/*
 * Drives the settings, lucky wheel and rating popups by simulated touches and compares what they
 * show with what the game stores or sends out. Each test builds its own HomeGame and enters the
 * home screen before it opens a popup. Time passes only as the test runs the game, so the waits
 * decide which moment of an animation is looked at.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "framework/player_prefs_manager.h"
#include "screens/home_game.h"

namespace {

using testing::ElementsAre;

constexpr ViewDef kHome = ViewDef::UIMainView;
constexpr ViewDef kSettings = ViewDef::UISettingView;
constexpr ViewDef kWheel = ViewDef::UITurntableView;
constexpr ViewDef kRating = ViewDef::UIUserEvaluationView;

TEST(Settings, EachSwitchFlipsItsOwnSetting) {
    HomeGame game;
    game.Enter();
    game.Open(kHome, "btn_set");
    // Compares the stored flag and the "on" picture with the same value, so a switch that changes
    // just one of the two fails.
    const auto expectSwitches = [&](bool music, bool sound) {
        EXPECT_EQ(PlayerPrefsManager::MusicSwitch(), music);
        EXPECT_EQ(game.Visible(kSettings, "img_onmusic"), music);
        EXPECT_EQ(PlayerPrefsManager::SoundSwitch(), sound);
        EXPECT_EQ(game.Visible(kSettings, "img_onsound"), sound);
    };
    expectSwitches(true, true);
    game.Tap(kSettings, "img_offmusic");
    expectSwitches(false, true);
    game.Tap(kSettings, "img_offsound");
    expectSwitches(false, false);
    // The same picture is tapped to bring the music back; the sound has to stay off meanwhile.
    game.Tap(kSettings, "img_offmusic");
    expectSwitches(true, false);
    game.Tap(kSettings, "btn_close");
    EXPECT_FALSE(game.Shows(kSettings));
}

TEST(Settings, TheSliderStartsAtTheStoredAimSpeedAndSetsItFromOneToAHundred) {
    HomeGame game;
    game.Enter();
    // Stored before the view opens, because the number is expected there without any touch of the
    // slider.
    PlayerPrefsManager::SetSensitivity(37);
    game.Open(kHome, "btn_set");
    EXPECT_EQ(game.TextOf(kSettings, "txt_joy"), "37");

    const Rect travel = game.Element<UiRect>(kSettings, "trs_travel").WorldArea();
    // Shares of the track's width. -0.2 and 1.2 let go beyond its ends, where the speed has to
    // stop at 1 and 100.
    for (const auto& [share, speed] : {std::pair{-0.2f, 1}, {0.5f, 50}, {1.2f, 100}}) {
        // The knob is looked up anew in each round, since the drag before has moved it.
        game.Drag(game.ScreenPoint(game.Element(kSettings, "img_knob")),
                  Canvas::WorldToScreen(travel.PointAt({share, 0.5f})));
        EXPECT_EQ(game.TextOf(kSettings, "txt_joy"), std::to_string(speed));
        EXPECT_NEAR(PlayerPrefsManager::Sensitivity(), speed, 0.01);
    }
}

TEST(LuckyWheel, SpinsOnceForFiveSecondsAndSlowsToItsAngleEvenWhenClosed) {
    HomeGame game;
    game.Enter();
    game.Open(kHome, "btn_turntable");
    EXPECT_FALSE(game.Shows(kHome));
    EXPECT_FALSE(game.Shows(ViewDef::UITopInfoView));

    // The first seed lets the test draw the number that the wheel is going to draw; the second
    // rewinds the generator so that the wheel gets it. A further draw before the wheel's own would
    // break the match.
    Random::Seed(7);
    const float target = float(Random::Range(0, 359));
    Random::Seed(7);
    const auto angle = [&] { return game.Element(kWheel, "img_pointer").LocalEulerAngles().z; };
    game.Tap(kWheel, "btn_start");
    // Half of the five seconds. The way is four full turns plus the target: for a target of 100,
    // three quarters of 1540 are 1155 degrees, which shows as 75. The remainder folds whole turns
    // away, so 359 and 1 count as two degrees apart.
    game.Run(2.5s);
    // Half the time covers three quarters of the way; a frame is five degrees there.
    EXPECT_NEAR(std::remainder(angle() - 0.75f * (target + 1440), 360), 0, 12);

    // A second tap in mid-spin must not start again, or the wheel would still be turning at the
    // check after 5.1 seconds.
    game.Tap(kWheel, "btn_start");
    game.Tap(kWheel, "btn_close");
    EXPECT_FALSE(game.Shows(kWheel));
    EXPECT_TRUE(game.Shows(kHome));
    EXPECT_TRUE(game.Shows(ViewDef::UITopInfoView));
    game.Run(2.6s);
    EXPECT_EQ(angle(), target);

    game.Open(kHome, "btn_turntable");
    // Once the spin has ended the button works again, which shows as an angle that has left the
    // target.
    game.Tap(kWheel, "btn_start");
    game.Run(0.1s);
    EXPECT_NE(angle(), target);
}

TEST(LuckyWheel, HidesTheSegmentsThatTheTableLacks) {
    HomeGame game{{.localTables = true}};
    // Added before the game is entered. The rows are expected by id, 1 before 3, although the
    // table names 3 first.
    game.AddAsset("Json/TurnTableConfig.json", R"({"datas": [{"id": 3, "count": 7}, {"id": 1, "count": 50}]})");
    game.Enter();
    game.Open(kHome, "btn_turntable");
    EXPECT_THAT(game.Rows(kWheel, "trd_rewardslist"), ElementsAre("X 50", "X 7"));
}

TEST(RatingPrompt, OnlyAYesOpensTheStoreAndIsRemembered) {
    std::vector<std::string> opened;
    // The callback holds a reference to the list above, so the list has to outlive the calls made
    // here.
    Device::overrides.openAddress = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    HomeGame game{{.settings = R"({"storePage": "http://127.0.0.1/zelvane"})"}};
    game.Enter();
    const auto answer = [&](std::string_view button) {
        ViewManager::Ins().open(kRating);
        game.Run(0.5s);
        game.Tap(kRating, button);
        EXPECT_FALSE(game.Shows(kRating));
    };

    // The refusal comes first, while the stored flag is still unset; after a yes it could no
    // longer be seen to leave the flag alone.
    answer("btn_cancel");
    EXPECT_FALSE(PlayerPrefsManager::UserEvaluation());
    answer("btn_determine");
    EXPECT_TRUE(PlayerPrefsManager::UserEvaluation());
    EXPECT_THAT(opened, ElementsAre("http://127.0.0.1/zelvane"));
    // Two showings but a single click: the refusal sends no click report.
    game.ExpectReports("write_btn", {"type", "area"}, {"show evaluation", "show evaluation", "click evaluation"});
}

}  // namespace
