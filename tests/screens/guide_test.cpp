/*
 * Checks the tutorial overlay, which pauses a level and lights one spot at a time. The first two
 * tests give it their own rows through SetSteps, before Enter, so that the rows are in place when
 * the level opens. The parameterised test leaves the guide table alone and measures the light
 * against objects of level_01. LevelRoad plays the levels in between, and Tutorial::unseen leaves
 * the guide something to show.
 */
#include <gmock/gmock.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/game_scene.h"
#include "screens/level_road.h"

namespace {

using enum ViewDef;

bool Visible(std::string_view name) {
    return LevelRoad::Element(UIGuideView, name).ActiveInHierarchy();
}

// The centre comes from the mask's material, in the local space of img_black. It compares directly
// with the positions in the rows, but needs TransformPoint before it can be compared with pixels.
Vec2 Spotlight() {
    return LevelRoad::Element<Image>(UIGuideView, "img_black").material->GetVector("_Center");
}

void SetSteps(const std::string& rows) {
    GuideConfig::config = GuideConfig::Read(R"({"datas": [)" + rows + "]}");
}

}  // namespace

TEST(Guide, HoldsTheFirstLevelThroughFourStepsAndNeverComesBack) {
    LevelRoad game{{.windowSize = {1440, 720}}, LevelRoad::Tutorial::unseen};
    SetSteps(R"({"id": 1, "position": "100,0", "textType": 1, "radius": 50, "strid": 4001},
                {"id": 1002, "position": "-100,0", "textType": 2, "radius": 50, "strid": 5002},
                {"id": 1003, "position": "-100,0", "textType": 3, "radius": 50, "strid": 5003},
                {"id": 1004, "position": "100,0", "textType": 4, "radius": 50, "strid": 5004})");
    game.Enter();
    const float clock = GameScene::Current()->gameTime;

    struct Step {
        int text;
        float x;
        Vec2 words;
        const char* arrow;
    };
    // Rows at 100 and -100 light up at 112.412 and -112.412 in the first two steps and stay where
    // they are in the last two. The words sit 200 towards the other side: a light at -112.412 puts
    // them at 87.588.
    for (const auto& [text, x, words, arrow] : {Step{4001, 112.412f, {-200, -240}, "img_rightup"},
                                                {5002, -112.412f, {200, -240}, "img_leftup"},
                                                {5003, -100, {200, 240}, "img_leftdown"},
                                                {5004, 100, {-200, 240}, "img_rightdown"}}) {
        SCOPED_TRACE(text);
        // Buttons and words are still hidden when a step begins, so the run below has to come
        // before the tap.
        EXPECT_FALSE(Visible("btn_first") || Visible("btn_close") || Visible("txt_words"));
        game.Run(1.2s);
        const auto& hint = game.Element<Text>(UIGuideView, "txt_words");
        EXPECT_EQ(hint.text, StrUtils::GetStr(text));
        EXPECT_NEAR(Spotlight().x, x, 0.01f);
        EXPECT_LT(glm::distance(Vec2(hint.Owner().LocalPosition()), Spotlight() + words), 0.01f);
        // Words above the light are aligned to their bottom and words below it to their top, so
        // longer text grows away from the light.
        EXPECT_EQ(hint.align, words.y > 0 ? Alignment::bottom : Alignment::top);
        EXPECT_TRUE(Visible(arrow));
        EXPECT_EQ(Visible("img_move"), text == 5003);
        EXPECT_EQ(Visible("img_attack"), text == 5004);
        EXPECT_EQ(Visible("img_hookline"), text >= 5003);
        EXPECT_EQ(GameScene::Current()->gameTime, clock);
        game.Tap(UIGuideView, "btn_first");
    }
    EXPECT_FALSE(game.Shows(UIGuideView) || GameScene::Current()->IsPause);

    // Winning and replaying the same level must not bring the guide back.
    game.Win();
    game.AwaitReveal();
    game.TapIntoLevel(UISettlementView, "btn_sucagin");
    EXPECT_FALSE(game.Shows(UIGuideView) || GameScene::Current()->IsPause);
}

TEST(Guide, ALaterLevelsStepOnlyClosesAndOneThatCannotShowLetsTheLevelRun) {
    LevelRoad game{{}, LevelRoad::Tutorial::unseen};
    // Row 1 is hidden, row 2 can be shown, and the position in row 3 is no pair of numbers. Levels
    // 1 to 3 are entered in turn, so the guide is absent from the start in 1 and 3 and has to be
    // closed in 2.
    SetSteps(R"({"id": 1, "position": "0,0", "textType": 1, "radius": 50, "strid": 4001, "isHide": true},
                {"id": 2, "position": "0,0", "textType": 1, "radius": 50, "strid": 4001},
                {"id": 3, "position": "nowhere", "textType": 1, "radius": 50, "strid": 4001})");
    const auto playOn = [&] {
        EXPECT_FALSE(game.Shows(UIGuideView) || GameScene::Current()->IsPause);
        game.Win();
        game.AwaitReveal();
        game.TapIntoLevel(UISettlementView, "btn_next");
    };
    game.Enter();
    EXPECT_TRUE(game.Logged("关卡不存在指引:1"));
    playOn();

    game.Run(1.2s);
    EXPECT_FALSE(Visible("btn_first"));
    // The back button lies under the guide, so this tap must not reach it and start a load.
    game.Tap(UIFightView, "btn_back");
    EXPECT_FALSE(ScenesManager::Ins().isLoadIng) << "the guide covers the level";
    game.Tap(UIGuideView, "btn_close");
    playOn();
    EXPECT_FALSE(game.Shows(UIGuideView) || GameScene::Current()->IsPause);
}

class PackagedTutorial : public testing::TestWithParam<int> {};

TEST_P(PackagedTutorial, LightsTheFriendTheHeroAndTheHookButtonOfTheRealFirstLevel) {
    LevelRoad game{{.windowSize = {GetParam(), 720}}, LevelRoad::Tutorial::unseen};
    // LevelRoad puts a room of its own into every level; this puts level_01 back, the room that
    // the positions are judged against.
    game.EditLevel(1).res = "level_01";
    game.Enter();
    const auto inLevel = [](const Component& actor) {
        return Vec2(GameScene::Current()->gameCamera->WorldToScreen(actor.Owner().Position()));
    };
    const auto pixelsFromSpotlight = [&](Vec2 point) {
        const Vec3 center = game.Element(UIGuideView, "img_black").TransformPoint({Spotlight(), 0});
        return glm::distance(Canvas::WorldToScreen(center), point);
    };
    const auto goOn = [&] {
        game.Run(1s);
        game.Tap(UIGuideView, "btn_first");
    };
    EXPECT_LT(pixelsFromSpotlight(inLevel(*GameScene::Current()->rescue)), 40);
    goOn();
    EXPECT_LT(pixelsFromSpotlight(inLevel(*LocalPlayer().CurrentEntity)), 40);
    // The third step is passed without a measurement; the light of the fourth belongs on the hook
    // button.
    goOn();
    goOn();
    EXPECT_LT(pixelsFromSpotlight(game.ScreenPoint(game.Element(UIFightView, "img_hook"))), 50);
}

INSTANTIATE_TEST_SUITE_P(Widths, PackagedTutorial, testing::Values(960, 1280, 1680));
