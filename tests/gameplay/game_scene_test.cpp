/*
 * Plays levels through Playtest and checks what GameScene does around them: who the character is,
 * what a result reports, and what happens on leaving, pausing, resizing or loading a level that
 * does not exist. Input goes in as aiming, hook and keys; what comes out is read from the level's
 * clock, the character's place on the map, the list of results, the sounds and the log. Start
 * begins a level afresh, and the loops over results rely on it to empty that list.
 */
#include "gameplay/game_scene.h"

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "framework/ui/view_manager.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/every_screen.h"
#include "support/route.h"

using testing::Contains;
using testing::IsEmpty;

namespace {

void LoadLevel(Playtest& game, int id, bool isDull = false) {
    ScenesManager::Ins().LoadScene(SceneMark::Game, id, isDull);
    game.WaitForScene(SceneMark::Game);
}

// A failed assertion returns from this helper only, and the calling test goes on.
void Die(Playtest& game) {
    game.StayIn("spikes", 0.1s);
    ASSERT_EQ(game.State(), EntityState::death);
}

}  // namespace

TEST(Spawning, ASecondCharacterTakesThePlaceOfTheFirstWithItsLineAndHook) {
    Playtest game{"yard"};
    // The references are taken beforehand because afterwards the player leads to the new
    // character; they read as false once their objects are gone.
    const Ref first = game.Character();
    const Ref<DottedLine> line = first->dotted;
    const Ref<Hook> hook = first->hook;
    LocalPlayer().CreateEntity();
    game.Step();
    EXPECT_FALSE(first || line || hook);
    EXPECT_TRUE(LocalPlayer().CurrentEntity);
}

TEST(LevelResult, AWinCarriesTheTwoStarFlagsAndTheTime) {
    // The clock column is where the time starts: from 28 s the pull itself runs over the limit and
    // costs the second star. One revive costs the third, which is reported as text.
    const struct {
        float clock;
        int revives, second;
        const char* third;
    } cases[] = {{0, 0, 1, "1"}, {28, 0, 0, "1"}, {0, 1, 1, "0"}};
    Playtest game{"meadow"};
    for (const auto& [clock, revives, second, third] : cases) {
        game.Start("meadow");
        game.Level().gameTime = clock;
        game.Character().resurrectionCount = revives;
        game.Aim(0);
        game.PressHook();
        ASSERT_TRUE(game.RunUntil([&] { return !game.results.empty(); }));
        const float time = game.Level().gameTime;
        EXPECT_LT(game.Level().gameCamera->orthographicSize, 2);
        // Space restarts a running level, but after a win it must neither do that nor add a second
        // result during the 3 s that follow.
        game.PressKey(Key::space);
        game.Run(3s);

        EXPECT_EQ(game.State(), EntityState::hug);
        ASSERT_EQ(game.results.size(), 1u);
        EXPECT_EQ(game.results[0].won, 1);
        EXPECT_EQ(game.results[0].secondStar, second);
        EXPECT_EQ(game.results[0].thirdStar, third);
        EXPECT_NEAR(std::stof(game.results[0].time), time, 0.05f);
    }
}

TEST(LevelResult, ALossCarriesNoStarsAndAReviveGoesOnWithTheSameClock) {
    Playtest game{"meadow"};
    game.Aim(160);
    game.PressHook();
    ASSERT_TRUE(game.RunUntil([&] { return !game.results.empty(); }));
    EXPECT_EQ(game.results[0].Stars(), 0);
    const float time = std::stof(game.results[0].time);
    EXPECT_NEAR(time, game.Level().gameTime, 0.05f);
    EXPECT_THAT(game.sounds, Contains("death"));

    game.ReleaseHook();
    game.Level().Resurrection();
    game.Run(0.5s);
    EXPECT_THAT(game.Place(), IsNear(160, 668, 2));
    EXPECT_GT(PlayRoute(game, Route::Parse("pull 1248 668")).path.back().x, 700);
    EXPECT_GT(game.Level().gameTime, time + 0.5f);
}

TEST(GameScene, NothingOfALevelActsOnceItIsLeft) {
    Playtest game{"meadow"};
    Die(game);
    ASSERT_TRUE(game.RunUntil([&] { return !game.results.empty(); }));
    // Taken from a death that is left alone, as the yardstick for the moments of leaving below.
    const float untilResult = game.Level().gameTime;

    // Leaving at each moment around the result: while its timer runs, and while the next level loads.
    for (float early = 0.05f; early < 0.6f; early += 0.05f) {
        game.Start("meadow");
        Die(game);
        // With early at 0.2 the level is left 0.2 s before its result was due; the 2 s that follow
        // are long enough for a surviving timer to report it.
        ASSERT_TRUE(game.RunUntil([&] { return game.Level().gameTime >= untilResult - early; }));
        ScenesManager::Ins().LoadScene(SceneMark::Game, 1);
        game.PressKey(Key::space);
        game.Run(2s);
        EXPECT_THAT(game.results, IsEmpty()) << early;
        EXPECT_THAT(game.LogLines(LogLevel::warning), IsEmpty());
    }
}

TEST(GameScene, AMissingLevelLogsItsLineAndTheBackButtonStillLeadsOut) {
    Playtest game{"meadow"};
    LoadLevel(game, 9999);
    EXPECT_TRUE(game.Logged("GameScene error LevelConfig id:9999"));

    EXPECT_THROW(game.Start("nowhere"), std::runtime_error);
    EXPECT_TRUE(game.Logged("LoadScene Game res not find:nowhere"));
    game.Drag({300, 300}, {400, 400});
    game.Hold(0.1s);
    game.PressKey(Key::space);
    EXPECT_THAT(game.LogLines(LogLevel::exception), IsEmpty());
    game.Tap(ViewDef::UIFightView, "btn_back");
    EXPECT_EQ(ScenesManager::Ins().currentMark, SceneMark::Main);
}

TEST(GameScene, SpaceRestartsWithoutTheClockAndTheTutorialStopsOnlyTheClock) {
    Playtest game{"yard"};
    // The pause holds back the clock alone: the pull still crosses the room, and the restart
    // leaves the time as it was.
    game.Level().IsPause = true;
    const float time = game.Level().gameTime;
    game.Aim(0);
    game.Hold(2s);
    EXPECT_GT(game.Place().x, 1200);
    game.PressKey(Key::space);
    EXPECT_THAT(game.Place(), IsNear(160, 665, 1));
    EXPECT_EQ(game.Level().gameTime, time);
}

TEST(GameScene, ADullLevelLacksOneGroupByChance) {
    Playtest game{"meadow"};
    int firstMissing = 0;
    for (int i = 0; i < 12; ++i) {
        LoadLevel(game, game.Level().levelID, true);
        EXPECT_NE(game.Object("first").ActiveSelf(), game.Object("second").ActiveSelf());
        firstMissing += !game.Object("first").ActiveSelf();
    }
    // Both groups have to be missing at least once. At even odds twelve loads would all go the
    // same way once in 2048 runs.
    EXPECT_THAT(firstMissing, testing::AllOf(testing::Gt(0), testing::Lt(12)));
}

TEST(GameScene, TheRoomFillsEveryScreenAndANarrowedWindowCropsNothing) {
    Playtest game{"yard"};
    for (const Size& shape : kScreenShapes) {
        game.Start("yard", {.windowSize = shape});
        EXPECT_THAT(game.ToMap(game.Level().gameCamera->View().max), IsNear(1280, 0, 1));
    }
    // Narrower in shape than 1280 by 720, so the width decides: the right edge of the room must
    // stay at the edge of the view.
    Screen::Resize({900, 720});
    EXPECT_NEAR(game.ToMap(game.Level().gameCamera->View().max).x, 1280, 1);
}

TEST(GameScene, TheCountdownEndsAfterSevenSecondsUnlessTheLevelIsLeft) {
    Playtest game{"yard"};
    int ended = 0;
    game.Level().Countdown([&] { ++ended; });
    game.Run(6.9s);
    EXPECT_TRUE(SceneObject::Find("contting(Clone)"));
    EXPECT_THAT(game.sounds, Contains("Countdown"));
    EXPECT_EQ(ended, 0);
    game.Run(0.2s);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(SceneObject::Find("contting(Clone)"));

    game.Level().Countdown([&] { ++ended; });
    game.Run(5s);
    // 5 s and 3 s make 8, past the seven at which the callback would have run had the countdown
    // outlived its level.
    game.Start("yard");
    game.Run(3s);
    EXPECT_EQ(ended, 1);
}

TEST(GameScene, KnowsWhetherTheFirstFingerIsOnAScreensElement) {
    Playtest game{"meadow"};
    EXPECT_FALSE(GameScene::IsPointerOverUIObject());
    game.Press({640, 360});
    EXPECT_TRUE(GameScene::IsPointerOverUIObject());
    // The finger stays down, so it is the closing of the views that changes the answer.
    ViewManager::Ins().closeAll();
    EXPECT_FALSE(GameScene::IsPointerOverUIObject());
}

TEST(LevelResult, ATimeLimitIncludesItsEndAndAnUnknownConditionIsNotMet) {
    constexpr int kUnknown = 999;
    Playtest game{"meadow"};
    const int timeLimit = game.Level().config->twoStar.at(0);
    game.Level().gameTime = 30;
    EXPECT_TRUE(game.Character().GetStarStatus(timeLimit, 30));
    game.Level().gameTime = 30.01f;
    EXPECT_FALSE(game.Character().GetStarStatus(timeLimit, 30));

    EXPECT_FALSE(game.Character().GetStarStatus(kUnknown, 100));
    EXPECT_TRUE(game.Logged("GetStarStatus ClearanceConfig id is null:999"));
}
