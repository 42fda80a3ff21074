#include <random>

#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "figures.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/game_scene.h"
#include "support/playtest.h"
#include "trial.h"

namespace {

constexpr int kFrames = 60'000;
constexpr int kFramesPerShot = 90;

/// One undrawn frame of a level with every trap, while the character shoots about at random. The target is 0.15 ms.
/// The counters show whether the pools of dots, rope, trail, sparks and bullets have stopped growing.
void ShootAbout() {
    Playtest game{"crowded"};
    game.Level().rescue->Owner().SetActive(false);  // A hug would end the play.
    std::mt19937 chance;
    const Times start = Times::Now();
    for (int frame = 0; frame < kFrames; ++frame) {
        if (game.State() == EntityState::death) game.Level().Resurrection();
        // Each of these runs one frame.
        switch (frame % kFramesPerShot) {
            case 0: game.PushStick(Affine::Rotation(float(chance() % 360)).x); break;
            case 20: game.PressHook(); break;
            case 70: game.ReleaseHook(); break;
            default: game.Step();
        }
        if (frame == kFrames / 2) Report("objects_halfway", Scene::ObjectCount());
    }
    Report("frame_ms", (Times::Now() - start).thread / kFrames);
    Report("objects_at_end", Scene::ObjectCount());
}
const Trial kShootAbout{"shoot-about", Trial::Display::none, ShootAbout};

void LevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, value] : kShootAbout.Measure()) state.counters[name] = value;
    }
}
BENCHMARK(LevelFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
