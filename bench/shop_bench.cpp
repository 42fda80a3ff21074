#include <ctime>

#include <benchmark/benchmark.h>

#include "data/player_manager.h"
#include "engine/device/screen.h"
#include "engine/render/painter.h"
#include "engine/render/raster_cache.h"
#include "support/game_session.h"

// Frames are stepped and drawn at 1280 x 720, and cost the processor time of all threads, since a renderer may work
// on threads of its own. The targets: the shop's frame costs no more than twice a level's, and its cameras hold no
// memory once it is hidden.
namespace {

constexpr int kLevel = 3;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 120;

double MillisecondsEach(const Callback& frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const std::clock_t start = std::clock();
    for (int i = 0; i < kFrames; ++i) frame();
    return 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC / kFrames;
}

/// Without a display only a capture is drawn at full size; what it costs to capture nothing is taken off.
double FrameMilliseconds(GameSession& game) {
    const double total = MillisecondsEach([&] {
        game.Step();
        Engine::Capture();
    });
    return total - MillisecondsEach([] { Painter::PaintOffscreen(Screen::PixelSize(), [](Painter&) {}); });
}

void ShopAgainstLevel(benchmark::State& state) {
    GameSession game;
    game.SignIn();
    game.Run(1s);
    auto& figures = state.counters;
    for (auto _ : state) {
        game.Tap(ViewDef::UIMainView, "btn_store");
        const double skins = figures["skins_ms"] = FrameMilliseconds(game);
        figures["shown_camera_bytes"] = double(RasterCache::TargetBytes());
        game.Tap(ViewDef::UIShopView, "btn_smearshop");
        const double trails = figures["trails_ms"] = FrameMilliseconds(game);
        game.Tap(ViewDef::UIShopView, "btn_close");
        Engine::Capture();
        figures["hidden_camera_bytes"] = double(RasterCache::TargetBytes());

        ScenesManager::Ins().LoadScene(SceneMark::Game, kLevel);
        game.WaitForScene(SceneMark::Game);
        game.Await([] { return bool(LocalPlayer().CurrentEntity); }, "the character");
        const double level = figures["level_ms"] = FrameMilliseconds(game);
        figures["shop_per_level"] = std::max(skins, trails) / level;
    }
}
// A process has room for one game.
BENCHMARK(ShopAgainstLevel)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
