/*
 * Plays the fight screen by touch and compares the overlay with the character's state. Finger 0
 * steers the stick and finger 1 holds the hook button. The tests cover a plain drag, a death with
 * both in use, and the text of the clock.
 */
#include <gmock/gmock.h>

#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/game_scene.h"
#include "support/playtest.h"

namespace {

SceneObject& Element(std::string_view name) {
    return Playtest::Element(ViewDef::UIFightView, name);
}

}  // namespace

TEST(FightOverlay, TheStickDropsUnderTheLeftFingerAndAimsAlongItsDrag) {
    Playtest game{"yard"};
    const Vec2 left{700, 400}, right{1179, 101};
    game.Press(right, 1);
    game.Press(left, 0);
    EXPECT_LT(glm::distance(game.ScreenPoint(Element("img_rockerbg")), left), 1);
    EXPECT_LT(glm::distance(game.ScreenPoint(Element("trs_attack")), right), 1);
    EXPECT_TRUE(game.Character().hook->isEmission);
    game.Release(1);
    game.Run(1s);

    // The drag (-400, 300) is 500 long, which gives the direction (-0.8, 0.6). The aim is held to
    // a length of 66, and its negative x turns the character round.
    game.MoveTo(left + Vec2{-400, 300});
    game.Run(1s);
    const DottedLine& line = *game.Character().dotted;
    EXPECT_LT(glm::distance(line.currentDir, Vec2{-0.8f, 0.6f} * 66.0f), 0.1f) << "on the rim";
    EXPECT_TRUE(game.Character().FlipX());

    game.Release(0);
    EXPECT_FALSE(line.Running());
    EXPECT_FALSE(Element("img_rockerbg").ActiveSelf());
    EXPECT_EQ(game.Character().currentActionName, "idle");
}

TEST(FightOverlay, DeathEndsTheAimAndTheHoldHoweverTheFingersLie) {
    Playtest game{"meadow"};
    game.Aim(160);
    game.PressHook();
    ASSERT_TRUE(game.RunUntil([&] { return game.State() == EntityState::death; }));
    game.Step();
    EXPECT_FALSE(Element("img_rockerbg").ActiveSelf());
    EXPECT_FALSE(Element("trs_attack").ActiveSelf());

    // A fresh press after death must not start the hook either.
    game.ReleaseHook();
    game.PressHook();
    EXPECT_FALSE(game.Character().hook->Running());
}

TEST(FightOverlay, TheClockShowsWholeSecondsAndStopsAt999) {
    Playtest game{"yard"};
    // Pausing keeps Step from adding time to the values set below. 1234.6 is not just shown as
    // 999: the level's own clock is cut to it.
    game.Level().IsPause = true;
    for (const auto& [time, text] : {std::pair{12.4f, "12s"}, {1234.6f, "999s"}}) {
        game.Level().gameTime = time;
        game.Step();
        EXPECT_EQ(game.TextOf(ViewDef::UIFightView, "txt_gametime"), text);
    }
    EXPECT_EQ(game.Level().gameTime, 999);
    EXPECT_THAT(game.OverflowingTexts(), testing::IsEmpty());
}
