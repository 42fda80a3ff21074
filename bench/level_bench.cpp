#include <random>

#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/game_scene.h"
#include "support/playtest.h"

namespace {

constexpr int kFrames = 60'000;
constexpr int kFramesPerShot = 90;

/// One undrawn frame of a level with every trap, while the character shoots about at random. The target is 0.15 ms.
/// The counters show whether the pools of dots, rope, trail, sparks and bullets have stopped growing.
void LevelFrame(benchmark::State& state) {
    Playtest game{"crowded"};
    game.Level().rescue->Owner().SetActive(false);  // A hug would end the play.
    std::mt19937 chance;
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        if (game.State() == EntityState::death) game.Level().Resurrection();
        // Each of these runs one frame.
        switch (frame++ % kFramesPerShot) {
            case 0: game.PushStick(Affine::Rotation(float(chance() % 360)).x); break;
            case 20: game.PressHook(); break;
            case 70: game.ReleaseHook(); break;
            default: game.Step();
        }
        if (frame == kFrames / 2) state.counters["objects_halfway"] = Scene::ObjectCount();
    }
    state.counters["objects_at_end"] = Scene::ObjectCount();
}
// A fixed count, because a process can start the game only once.
BENCHMARK(LevelFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
