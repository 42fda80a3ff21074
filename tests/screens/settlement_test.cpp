/*
 * Follows a level to its end and checks what comes next: the stars revealed in turn, the reports
 * to the server, the ways on from the settlement and the help popup. LevelRoad plays the levels by
 * touch, and the tests then read the settlement, the local player and the current scene. Tests
 * that count stamina use a clock that stands still, so that a refill cannot change the numbers.
 * The player starts with 30 stamina, and starting a level takes one.
 */
#include <gmock/gmock.h>

#include "ads/ad_card.h"
#include "data/config/tables.h"
#include "data/player_manager.h"
#include "framework/utils/str_utils.h"
#include "gameplay/game_scene.h"
#include "screens/level_road.h"
#include "screens/shared/level_road.h"

namespace {

using enum ViewDef;

/// "110" while the first two stars show.
std::string ShownStars() {
    // One sign for each condition's row, in the order of the list.
    std::string stars;
    for (SceneObject* row : LevelRoad::Element(UISettlementView, "trs_conflist").Children()) {
        stars += ObjUtils::RequireChild(*row, "xingxing")->ActiveSelf() ? '1' : '0';
    }
    return stars;
}

void AwaitStamina(LevelRoad& game, int stamina) {
    game.Await([stamina] { return LocalPlayer().Hp == stamina; }, "the stamina");
}

/// No refill falls into a test.
const SessionOptions kStillClock{.serverClock = [now = std::chrono::system_clock::now()] { return now; }};

}  // namespace

TEST(Settlement, RevealsTheStarsInTurnReportsThemAndLeadsToTheNextLevel) {
    LevelRoad game{kStillClock};
    game.Enter();
    game.Win();
    EXPECT_FALSE(game.Shows(UIFightView));
    EXPECT_EQ(game.TextOf(UISettlementView, "txt_level"), "1 - 1");
    EXPECT_THAT(game.TextOf(UISettlementView, "txt_time"), testing::MatchesRegex("[0-9]+s"));
    for (const auto& [wait, stars] :
         {std::pair{0.4s, "000"}, {0.2s, "100"}, {0.6s, "100"}, {0.2s, "110"}, {0.5s, "110"}}) {
        // The waits add up to 0.4, 0.6, 1.2, 1.4 and 1.9 seconds. The first star therefore comes
        // between 0.4 and 0.6, the second between 1.2 and 1.4, and the third in the 0.3 seconds
        // after the loop.
        game.Run(wait);
        EXPECT_EQ(ShownStars(), stars);
    }
    // The third star is still hidden, and until it shows the button must not load a level.
    game.Tap(UISettlementView, "btn_next");
    EXPECT_FALSE(ScenesManager::Ins().isLoadIng);
    game.Run(0.3s);
    EXPECT_EQ(ShownStars(), "111");

    game.Await([] { return !LocalPlayer().levelInfo.empty(); });
    EXPECT_EQ(LocalPlayer().levelInfo[0].condition, "[1,1,1]");
    EXPECT_EQ(game.Reports({PlayerManager::Ins().FightId, R"("end")", R"("result":3)"}), 1);

    // Taken once, so that both taps hit the same spot. They must start level 2 a single time: one
    // start report, and 28 stamina after two starts from 30.
    const Vec2 next = game.ScreenPoint(game.Element(UISettlementView, "btn_next"));
    game.Tap(next);
    game.Tap(next);
    game.WaitForScene(SceneMark::Game);
    EXPECT_EQ(GameScene::Current()->levelID, 2);
    // Fourteen digits followed by the level's number.
    EXPECT_THAT(PlayerManager::Ins().FightId, testing::MatchesRegex("[0-9]{14}2"));
    EXPECT_EQ(game.Reports({PlayerManager::Ins().FightId, R"("start")"}), 1);
    AwaitStamina(game, 28);
}

TEST(Settlement, ASkipShowsWhatWasEarnedAndTheLastLevelHasNoNext) {
    LevelRoad game;
    game.Enter();
    for (int level = 1; level < 3; ++level) {
        game.Win();
        game.AwaitReveal();
        game.TapIntoLevel(UISettlementView, "btn_next");
    }
    // Waits too long for the time condition, the second one, so the stars read "101" and a skip
    // that lit them all would be noticed.
    game.Run(31s);
    game.Win();
    game.Tap(UISettlementView, "btn_stopanim");
    EXPECT_EQ(ShownStars(), "101");
    game.Run(0.4s);
    // The skipped reveal must also leave the row at its full size.
    EXPECT_EQ(game.Element(UISettlementView, "trs_confitem3").LocalScale(), Vec3{1});

    EXPECT_EQ(game.TextOf(UISettlementView, "txt_next"), StrUtils::GetStr(96));
    game.Tap(UISettlementView, "btn_next");
    EXPECT_FALSE(ScenesManager::Ins().isLoadIng);
    game.Tap(UISettlementView, "btn_close");
    game.WaitForScene(SceneMark::Main);
    EXPECT_TRUE(game.Shows(UISelectLevelView));
}

TEST(Settlement, OnlyAWinBringsTheLevelsAdAndRatingPrompt) {
    LevelRoad game;
    game.EditLevel(1).ad = 1;
    game.EditLevel(1).evaluate = 1;
    game.Enter();
    game.Lose();
    // The level's row asks for both the ad and the prompt, so their absence here is due to the
    // loss.
    EXPECT_EQ(ShownStars(), "000");
    EXPECT_FALSE(game.Shows(UIUserEvaluationView) || AdCard::Current());

    game.TapIntoLevel(UISettlementView, "btn_faiagin");
    game.Win();
    EXPECT_TRUE(game.Shows(UIUserEvaluationView));
    // The prompt is there at once, while the ad may take some frames to appear.
    EXPECT_TRUE(game.RunUntil([] { return AdCard::Current() != nullptr; }));
}

TEST(Help, ComesWithTheFourthLossAndBuysAnEasierTryForOneStamina) {
    LevelRoad game{kStillClock};
    game.Enter();
    for (int losses = 1; losses <= 3; ++losses) {
        game.Lose();
        ASSERT_FALSE(game.Shows(UIHelpView));
        // Waits until the server's count of losses has arrived before the next try, so that the
        // fourth loss follows a known three.
        game.Await([&] { return !LocalPlayer().levelInfo.empty() && LocalPlayer().levelInfo[0].fail_count == losses; });
        game.TapIntoLevel(UISettlementView, "btn_faiagin");
    }
    game.Lose();
    ASSERT_TRUE(game.Shows(UIHelpView));
    // Four starts from 30 leave 26.
    AwaitStamina(game, 26);
    game.Tap(UISettlementView, "btn_close");
    EXPECT_FALSE(ScenesManager::Ins().isLoadIng) << "the popup covers the settlement";

    const std::string attempt = PlayerManager::Ins().FightId;
    game.WatchAd(UIHelpView, "btn_use");
    game.WaitForScene(SceneMark::Game);
    EXPECT_TRUE(GameScene::Current()->isDull);
    // The easier try carries on under the same id as the lost one, yet it still costs a stamina,
    // 26 to 25.
    EXPECT_EQ(PlayerManager::Ins().FightId, attempt);
    EXPECT_EQ(game.Reports({R"("click")", R"("help")"}), 1);
    AwaitStamina(game, 25);
}

TEST(Help, TheLastStaminaStartsALevelAndAnAdRefillsIt) {
    LevelRoad game{kStillClock};
    // Spends 29 one at a time and waits for each answer. The one left is enough to enter the
    // level, which brings the count to 0.
    for (int left = 29; left > 0; --left) {
        LocalPlayer().UpdatePlayerHp(1);
        AwaitStamina(game, left);
    }
    game.Enter();
    game.Lose();
    AwaitStamina(game, 0);

    game.Tap(UISettlementView, "btn_faiagin");
    // The same popup as after the fourth loss, here with the title for missing stamina. Giving up
    // closes it and loads nothing.
    EXPECT_EQ(game.TextOf(UIHelpView, "txt_title"), StrUtils::GetStr(77));
    game.Run(0.4s);
    game.Tap(UIHelpView, "btn_giveup");
    EXPECT_FALSE(game.Shows(UIHelpView) || ScenesManager::Ins().isLoadIng);

    game.Tap(UISettlementView, "btn_faiagin");
    game.WatchAd(UIHelpView, "btn_use");
    game.Await([&] { return !game.Shows(UIHelpView); }, "the popup to close");
    // The ad brings 10 stamina and no easier level, as the last line checks.
    AwaitStamina(game, 10);
    game.TapIntoLevel(UISettlementView, "btn_faiagin");
    EXPECT_FALSE(GameScene::Current()->isDull);
}

TEST(Settlement, ALevelAskedForWhileTheWayBackLoadsChangesNothing) {
    LevelRoad game{kStillClock};
    game.Enter();
    game.Lose();
    AwaitStamina(game, 29);
    game.Tap(UISettlementView, "btn_return");
    ASSERT_TRUE(ScenesManager::Ins().isLoadIng);
    // Emptied once the way back is loading, so that a stamina request found later could only come
    // from the two calls below.
    game.ClearLog();
    const std::string fight = PlayerManager::Ins().FightId;

    // Both ways into a level are tried during the load, the start and the bare scene change.
    // Neither may change the level, the attempt's id or the scene that is on its way.
    EXPECT_FALSE(StartLevel(2));
    ScenesManager::Ins().LoadScene(SceneMark::Game, 3);
    game.WaitForScene(SceneMark::Main);
    EXPECT_EQ(PlayerManager::Ins().CurLevel, 1);
    EXPECT_TRUE(game.Shows(UISelectLevelView));
    EXPECT_FALSE(game.Logged(R"("hp":1)"));
    EXPECT_EQ(PlayerManager::Ins().FightId, fight);
}
