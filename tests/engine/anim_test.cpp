/*
 * Checks the timing and the results of armatures, tweens, curves and animators by stepping a game
 * and reading times, positions or captured pixels. The armature tests share an arm built from
 * small assets in code, whose sizes are chosen so that picture, world and window coordinates are
 * easy to match. The expected numbers follow from 60 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "engine/anim/track.h"
#include "engine/anim/tween.h"
#include "engine/render/bitmap.h"
#include "engine/ui/animator.h"
#include "support/driver.h"

namespace {

/// A red arm that reaches from the middle to the right, and swings down around its shoulder in half a second.
Armature& AddArm(Driver& game) {
    // The arm covers x from 50 to 90 and y from 45 to 55. The blue part lies in the same place but
    // is hidden until an animation swaps it in.
    game.AddAsset("Test/arm.svg", R"(<svg width="100" height="100" data-ppu="1">
        <g id="arm"><rect x="50" y="45" width="40" height="10" fill="#f00"/></g>
        <g id="cold" display="none"><rect x="50" y="45" width="40" height="10" fill="#00f"/></g></svg>)");
    game.AddAsset("Test/rig.json", R"({"bones": [{"name": "shoulder", "at": [0, 0]}],
        "slots": [{"name": "arm", "bone": "shoulder"}],
        "animations": {"swing": {"duration": 0.5, "plays": 2, "bones": {"shoulder": {"turn": [[0, 0], [0.5, 90]]}}}}})");
    // Builds on the rig: it moves the shoulder to the middle of the picture and adds to the swing
    // a change of part at its very end.
    game.AddAsset("Test/arm.json", R"({"base": "Test/rig", "sheet": "Test/arm",
        "bones": [{"name": "shoulder", "at": [50, 50]}],
        "animations": {"swing": {"slots": {"arm": {"part": [[0, "arm"], [0.5, "cold"]]}}}}})");
    return game.Build(R"({"components": {"Armature": {"data": "Test/arm"}, "Camera": {"orthographicSize": 50}}})")
        .Require<Armature>();
}

// The limit turns an animation that never completes into a wrong count of 500 in place of an
// endless loop.
int FramesToComplete(Driver& game, const Armature& armature) {
    int frames = 0;
    for (; !armature.IsCompleted() && frames < 500; ++frames) game.Step();
    return frames;
}

}  // namespace

TEST(Armature, CompletesAfterItsPlaysAtItsSpeed) {
    // One swing of 0.5 seconds is 30 frames. Three at double speed take 3 * 30 / 2 = 45, and a
    // start at 0.4 leaves 0.1 seconds, or 6 frames. At a negative speed, a start at 0 means from
    // the end, and the swing finishes at 0.
    const struct {
        int count;
        float from, speed;
        int frames;
        float endsAt;
    } cases[] = {
        {1, 0, 1, 30, 0.5f}, {Armature::kOwnCount, 0, 1, 60, 0.5f},
        {3, 0, 2, 45, 0.5f}, {1, 0.4f, 1, 6, 0.5f},
        {1, 0, -1, 30, 0},   {1, 0.1f, -1, 6, 0},
    };
    Driver game;
    Armature& arm = AddArm(game);
    for (const auto& play : cases) {
        arm.speed = play.speed;
        arm.Play("swing", play.count, play.from);
        EXPECT_EQ(FramesToComplete(game, arm), play.frames);
        EXPECT_EQ(arm.AnimationTime(), play.endsAt);
    }

    // Still runs backwards, as the last case left the speed at -1. After 10.1 seconds it is 0.1
    // into a swing, and 0.5 - 0.1 = 0.4.
    arm.Play("swing", Armature::kForever);
    game.Run(10.1s);
    EXPECT_TRUE(arm.IsPlaying());
    EXPECT_NEAR(arm.AnimationTime(), 0.4, 1e-3);
    arm.Play("unknown");
    arm.Stop();
    EXPECT_FALSE(arm.IsPlaying() || arm.IsCompleted());
    EXPECT_EQ(arm.LastAnimationName(), "swing");
}

TEST(Armature, TurnsPartsAboutTheirJointsSwapsThemAndFlips) {
    Driver game({.windowSize = {100, 100}});
    Armature& arm = AddArm(game);
    const Color red{1, 0, 0};
    EXPECT_EQ(Engine::Capture().At(80, 50), red);
    // Mirrors the arm about the shoulder at x = 50, so it now covers 10 to 50.
    arm.flipX = true;
    EXPECT_EQ(Engine::Capture().At(20, 50), red);

    // Runs beyond the end, where the last pose must hold: the arm points down and the blue part
    // has replaced the red one.
    arm.Play("swing", 1);
    game.Run(1s);
    EXPECT_NE(Engine::Capture().At(20, 50), red);
    EXPECT_EQ(Engine::Capture().At(50, 80), (Color{0, 0, 1}));
}

TEST(Tween, LandsExactlyCompletesOnceAndDiesWithItsObject) {
    Driver game;
    SceneObject& jumper = SceneObject::Create("jumper");
    SceneObject& doomed = SceneObject::Create("doomed");
    int completions = 0;
    // Two jumps in one second, so after 0.25 seconds the first is at its peak of 3 and a quarter
    // of the way, x = 1, is done.
    Tween::Jump(jumper, {4, 0, -1}, 3, 2, 1).OnComplete([&] { ++completions; });
    Tween::LocalRotate(jumper, {0, 0, -90}, 0.5f).SetEase(Ease::linear);
    // Adds 100, so that a completion of the destroyed object cannot be taken for a second one of
    // the jumper.
    Tween::Scale(doomed, Vec3{2}, 1).OnComplete([&] { completions += 100; });

    game.Run(0.25s);
    EXPECT_NEAR(jumper.Position().x, 1, 1e-4);
    EXPECT_NEAR(jumper.Position().y, 3, 1e-4);
    EXPECT_EQ(jumper.EulerAngles().z, 315);
    doomed.Destroy();
    game.Run(0.75s);
    EXPECT_EQ(jumper.Position(), Vec3(4, 0, -1));
    game.Run(1s);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, FlippedItGoesBackToItsStartWithoutCompleting) {
    Driver game;
    SceneObject& panel = SceneObject::Create("panel");
    Tween::LocalMoveAxis(panel, 1, 100, 1).OnComplete([] { ADD_FAILURE(); });
    game.Run(0.5s);
    // Three quarters of the way at half time, since the default ease slows down towards the end.
    EXPECT_NEAR(panel.Position().y, 75, 1e-3);
    Tween::Flip(panel);
    game.Run(2s);
    EXPECT_EQ(panel.Position().y, 0);
}

TEST(Curve, HoldsItsEndsOrLoopsInBothDirections) {
    const Curve hill{{{0, 0}, {0.5f, 1}, {1, 0}}};
    EXPECT_EQ(hill.At(1.25f), 0);
    // All four times fall on 0.25 or 0.75 within the loop: -0.25 becomes 0.75 and -1.75 becomes
    // 0.25.
    for (const float time : {0.25f, 1.25f, -0.25f, -1.75f}) EXPECT_FLOAT_EQ(hill.Looped(time), 0.5f) << time;
}

TEST(Animator, MovesFromWhereTheLayoutPutsThingsAndStartsOverWhenShownAgain) {
    Driver game;
    SceneObject& popup =
        game.Build(R"({"children": [{"name": "arrow", "position": [10, 0]}], "components": {"Animator": {
        "tracks": [{"scale": [[0, 0.5], [1, 1]]}, {"target": "arrow", "move": [[0, 0, 0], [1, 6, 0]]}]}}})");
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_EQ(popup.LocalScale().x, 0.5f);
        game.Run(2s);
        EXPECT_EQ(popup.LocalScale().x, 1);
        // The move is added to the place in the layout, 10 + 6 = 16. If the second showing started
        // from where the first ended, it would give 22.
        EXPECT_NEAR(popup.Child(0).LocalPosition().x, 16, 1e-4);
        popup.SetActive(false);
        popup.SetActive(true);
    }
}
