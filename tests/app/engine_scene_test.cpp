/*
 * Checks that a physics scene replays exactly from the same seed and touches, whether or not its
 * frames are drawn.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "support/driver.h"

namespace {

/// Taps the toss button three times and notes where every body is after each frame.
std::vector<Vec3> Play(Driver& game, int framesBetweenTaps, bool drawn) {
    // Seeded before the scene loads, so that each run starts from the same random numbers.
    Random::Seed(7);
    SceneLoader::Load("EngineTest");
    game.Step();
    std::vector<Vec3> places;
    for (int frame = 1; frame <= 120; ++frame) {
        // Gaps from 31 to 40 give three taps in 120 frames: 35 taps at 35, 70 and 105.
        frame % framesBetweenTaps == 0 ? game.Tap(*SceneObject::Find("btn_toss")) : game.Step();
        if (drawn) Engine::Capture();
        for (const Body* body : Scene::AllRunning<Body>()) places.push_back(body->Owner().Position());
    }
    return places;
}

}  // namespace

TEST(EngineScene, TheSameTouchesGiveTheSameGameDrawnOrNot) {
    Driver game({.windowSize = {320, 180}});
    const std::vector<Vec3> unseen = Play(game, 35, false);
    EXPECT_EQ(Play(game, 35, true), unseen);
    // Tapping one frame later must change the places, which also rules out two empty lists passing
    // as equal.
    EXPECT_NE(Play(game, 36, false), unseen);
    EXPECT_THAT(game.LogLines(LogLevel::warning), testing::IsEmpty());
}
