/*
 * Defines trials that drive the game in a real window, and benchmarks that set their figures
 * beside those of a bare SDL window. A trial runs in a child process and prints through Report;
 * the benchmark collects the lines, derives differences and ratios, and publishes them all as
 * counters. Within a trial, Show steps and presents frames, and MeasureFrames times a stretch of
 * them once the screen has settled. WindowGame instead has a shell script measure the finished
 * program.
 */
#include <thread>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/core/files.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "figures.h"
#include "framework/ui/tips.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/game_scene.h"
#include "screens/login/change_name_view.h"
#include "screens/shared/help_type.h"
#include "screens/shop/receive_type.h"
#include "support/playtest.h"
#include "support/route.h"
#include "support/seeded_account.h"
#include "trial.h"

// The game in a real window, against a bare one. docs/speed.md has the targets and explains each figure.
namespace {

constexpr int kSettlingFrames = 45;
constexpr int kMeasuredFrames = 240;
constexpr int kThemeWithoutTutorial = 3;

// Draws without stepping, for callers whose game has already advanced by itself.
void Present() {
    Window::PumpEvents(false);
    Engine::Draw();
}

// With no meter the frames pass untimed; with one, a frame spans the step, the events and the
// drawing.
void Show(Driver& game, int frames = kSettlingFrames, FrameMeter* meter = nullptr) {
    while (frames-- > 0) {
        game.Step();
        Present();
        if (meter) meter->EndFrame();
    }
}

void MeasureFrames(Driver& game, std::string_view name) {
    Show(game);
    // The meter's clock starts when it is constructed, so it must come after the settling frames.
    FrameMeter meter;
    Show(game, kMeasuredFrames, &meter);
    meter.ReportAs(name);
}

/// Xvfb has no window manager, so the event that one would cause is posted here.
void MeasureMinimised(Driver& game) {
    SDL_Event minimise{.window{.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}};
    SDL_PushEvent(&minimise);
    // The condition below never holds, so the loop runs until this thread calls Engine::Quit. The
    // half second before the first reading keeps the change to the minimised state out of the
    // span. The result is a share of one core: 100 ms of processor time in 2000 ms gives 5, and
    // several busy threads could pass 100.
    const std::jthread watcher([] {
        std::this_thread::sleep_for(500ms);
        const Times start = Times::Now();
        std::this_thread::sleep_for(2s);
        const Times spent = Times::Now() - start;
        Report("minimised_cpu_percent", 100 * spent.process / spent.real);
        Engine::Quit();
    });
    game.ShowUntil([] { return false; });
}

/// A first start, with an empty data folder.
void StartUp() {
    GameSession game{{.window = true}};
    game.ShowUntil([] { return true; });
    Report("first_frame_s", SecondsSinceStart());
    game.ShowUntil([] { return GameSession::Shows(ViewDef::UILogInView); });
    // Also counted from the launch, so login_s includes first_frame_s.
    Report("login_s", SecondsSinceStart());
    MeasureMinimised(game);
}
const Trial kStartUp{"start-up", Trial::Display::xvfb, StartUp};

void VisitShop(GameSession& game) {
    game.Tap(ViewDef::UIMainView, "btn_store");
    MeasureFrames(game, "skins");
    game.Tap(ViewDef::UIShopView, "btn_smearshop");
    MeasureFrames(game, "trails");
    game.Tap(ViewDef::UIShopView, "btn_close");
    // Gives the shop its settling frames to close, so that the figure shows what is still held
    // afterwards.
    Show(game);
    Report("hidden_camera_bytes", double(RasterCache::TargetBytes()));
}

// Shows a screen without timing it. Its frames still count towards the peak memory of the process.
void Visit(GameSession& game, ViewDef id, const ViewParams& params = {}) {
    ViewManager::Ins().open(id, params);
    Show(game);
    ViewManager::Ins().close(id);
}

/// Starts the theme's first level from its panel, and wins it. Returns the seconds from the button to play.
double PlayTheme(GameSession& game, int theme) {
    constexpr ViewDef kSelect = ViewDef::UISelectLevelView;
    ViewManager::Ins().closeAll();
    ViewManager::Ins().open(kSelect, {theme});
    Show(game);
    game.Tap(kSelect, "trs_levelitem(Clone)");
    Show(game);

    const Times pressed = Times::Now();
    game.Tap(kSelect, "btn_start");
    game.ShowUntil([&] {
        // Times are in milliseconds, so this gives up after 30 seconds.
        if ((Times::Now() - pressed).real > 30'000) throw std::runtime_error("the level does not start");
        // Both are needed: the fight view must be up and the loading over before the level counts
        // as started.
        return GameSession::Shows(ViewDef::UIFightView) && !ScenesManager::Ins().isLoadIng;
    });
    const double seconds = (Times::Now() - pressed).real / 1e3;

    // Theme 3 alone is timed. A second report named "level" would overwrite the first in the map
    // that the parent fills.
    theme == kThemeWithoutTutorial ? MeasureFrames(game, "level") : Show(game);
    Visit(game, ViewDef::UIRebirthView);
    // Wins by placing the character on the one to be rescued; the loop then steps until the
    // settlement view appears, for 2000 frames at most.
    Playtest::Character().Owner().SetPosition(Playtest::Level().rescue->Owner().Position());
    for (int frames = 0; !GameSession::Shows(ViewDef::UISettlementView); ++frames) {
        if (frames == 2000) throw std::runtime_error("the level does not end");
        Show(game, 1);
    }
    Show(game, 3 * kSettlingFrames);  // The stars come one by one.
    ScenesManager::Ins().LoadScene(SceneMark::Main, kHomeScreen);
    game.WaitForScene(SceneMark::Main);
    return seconds;
}

/// Every screen and every theme.
void Tour() {
    GameSession game{{.window = true}};
    game.ShowUntil([] { return GameSession::Shows(ViewDef::UILogInView); });
    game.SignIn();
    SeededAccount account{game};
    account.Play(1, int(LevelConfig::Rows().size()), 1);
    account.Refresh();

    MeasureFrames(game, "home");
    VisitShop(game);
    for (const ViewDef id : {ViewDef::UIRankView, ViewDef::UISettingView, ViewDef::UIUserEvaluationView,
                             ViewDef::UITurntableView, ViewDef::UIMaskView}) {
        Visit(game, id);
    }
    Visit(game, ViewDef::UIChangeNameView, {ChangeNameType::normal});
    Visit(game, ViewDef::UIHelpView, {HelpType::HpNotEnough});
    Visit(game, ViewDef::UIReceiveView, {ReceiveType::Gold, 100});
    Visit(game, ViewDef::UICommonPromptView, {TipsType::Normal, NormalTips{}});

    double slowest = 0;
    // Keeps the slowest start, where an average would hide one slow theme.
    for (const SceneConfig& theme : SceneConfig::Rows()) slowest = std::max(slowest, PlayTheme(game, theme.id));
    Report("level_start_s", slowest);
}
const Trial kTour{"tour", Trial::Display::xvfb, Tour};

/// What the level's pictures cover, overlaps counted: a software renderer's work goes by that.
float PaintedArea() {
    const Rect view = Playtest::Level().gameCamera->View();
    float area = 0;
    for (const Renderer* renderer : Scene::AllRunning<Renderer>()) {
        // Clips to the camera's view, so a large background counts just for its visible part. Two
        // pictures of 4 by 3 on the same spot add 24, and the UI layer adds nothing.
        const Rect seen = renderer->WorldBounds().Intersection(view);
        if (renderer->Owner().layer != Layer::UI && !seen.Empty()) area += seen.Width() * seen.Height();
    }
    return area;
}

/// Plays the busiest level's route, from its second picture to the end of the hug.
void BusiestLevel() {
    Playtest game{"level_01", {.window = true}};
    // Sorted by area, so the last entry is the busiest level. Of two levels with equal areas, the
    // later one replaces the earlier.
    std::map<float, LevelConfig> byArea;
    for (const LevelConfig& level : LevelConfig::Rows()) {
        // A level without a recorded route could not be played below, so it does not compete.
        if (!exists(Route::FileOf(level.res))) continue;
        game.Start(level.res);
        // The area is taken right after the start, so a level is judged by its opening view.
        byArea[PaintedArea()] = level;
    }
    // Needs at least one level with a route, since an empty map has no last entry.
    const LevelConfig& busiest = byArea.rbegin()->second;
    Report("level_id", busiest.id);

    game.Start(busiest.res);
    // Presents the first picture before the meter exists, which keeps its cost out of the averages
    // and the worst frame.
    Present();
    FrameMeter meter;
    // While the character is locking and no result has come, this hook steps the game itself, so
    // those frames are timed before PlayRoute gets control back.
    const auto afterFrame = [&] {
        Present();
        meter.EndFrame();
        while (game.Character().IsLocking() && game.results.empty()) Show(game, 1, &meter);
    };
    const RouteRun run = PlayRoute(game, Route::Read(Route::FileOf(busiest.res)), {.afterFrame = afterFrame});
    // A run without stars ends the child with status 1, so the figures of a failed route never
    // reach the counters.
    if (run.stars == 0) throw std::runtime_error(run.Outcome());
    meter.ReportAs("level");
}
const Trial kBusiestLevel{"busiest-level", Trial::Display::xvfb, BusiestLevel};

/// Runs the bare window and then the trial, and lists the figures of both. `compare` adds those that have a target.
void AgainstBareWindow(benchmark::State& state, const Trial& trial, void (*compare)(Figures& game, Figures& bare)) {
    for (auto _ : state) {
        Figures bare = MeasureProgram("zelvane-bare-window", Trial::Display::xvfb);
        Figures game = trial.Measure();
        // Must come before the loops below, which copy what it adds to either map.
        compare(game, bare);
        // Both maps hold names such as peak_MB; the prefix keeps the bare window's value from
        // being overwritten by the game's.
        for (const auto& [name, value] : bare) state.counters["bare_" + name] = value;
        for (const auto& [name, value] : game) state.counters[name] = value;
    }
}

void WindowStart(benchmark::State& state) {
    AgainstBareWindow(state, kStartUp, [](Figures& game, Figures& bare) {
        game["first_frame_over_bare_s"] = game.at("first_frame_s") - bare.at("first_frame_s");
        // The bare window has no login, so its first frame is the base here too: a login at 2.5 s
        // against 0.5 s gives 2.
        game["login_over_bare_s"] = game.at("login_s") - bare.at("first_frame_s");
    });
}
BENCHMARK(WindowStart)->Iterations(1)->Unit(benchmark::kSecond);

void WindowLevel(benchmark::State& state) {
    AgainstBareWindow(state, kBusiestLevel, [](Figures& game, Figures& bare) {
        // A ratio of average processor time per frame: 6 ms against 2 ms gives 3.
        game["level_per_bare"] = game.at("level_cpu_ms") / bare.at("frame_cpu_ms");
    });
}
BENCHMARK(WindowLevel)->Iterations(1)->Unit(benchmark::kSecond);

/// `build/zelvane` itself on the home screen, reached as a player reaches it, against the bare window; both are
/// measured from outside by bench/from_outside.sh.
void WindowGame(benchmark::State& state) {
    // Reads lines of a name and a number as MeasureProgram does, but adds no GNU time and skips
    // other lines. If popen fails, the loop is passed over and the check after it throws.
    const auto measure = [](const std::string& command) {
        Figures figures;
        std::FILE* output = popen(command.c_str(), "r");
        for (char line[256]; output && std::fgets(line, sizeof line, output);) {
            char name[64];
            double value = 0;
            if (std::sscanf(line, "%63s %lf", name, &value) == 2) figures[name] = value;
        }
        if (!output || pclose(output) != 0) throw std::runtime_error("cannot measure " + command);
        return figures;
    };
    // Expects the program folder to lie beside bench, as build does in the source tree.
    const std::string script = (Files::ProgramFolder() / "../bench/from_outside.sh").string();
    const std::string folder = Files::ProgramFolder().string();
    for (auto _ : state) {
        Figures figures = measure(fmt::format("'{}' bare '{}/zelvane-bare-window' 900", script, folder));
        // On a clash of names, merge keeps the value from the bare run. The two runs together must
        // supply game_cpu_ms and bare_cpu_ms, or at throws below.
        figures.merge(measure(fmt::format("ZELVANE_GUEST=1 '{}' game '{}/zelvane'", script, folder)));
        figures["game_home_per_bare"] = figures.at("game_cpu_ms") / figures.at("bare_cpu_ms");
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
}
BENCHMARK(WindowGame)->Iterations(1)->Unit(benchmark::kSecond);

void WindowTour(benchmark::State& state) {
    AgainstBareWindow(state, kTour, [](Figures& game, Figures& bare) {
        game["home_per_bare"] = game.at("home_cpu_ms") / bare.at("frame_cpu_ms");
        // Takes the dearer of the shop's two tabs, so a cheap one cannot hide the other. All three
        // values come from the same trial; the bare window has no part in this ratio.
        game["shop_per_level"] = std::max(game.at("skins_cpu_ms"), game.at("trails_cpu_ms")) / game.at("level_cpu_ms");
        game["peak_over_bare_MB"] = game.at("peak_MB") - bare.at("peak_MB");
    });
}
BENCHMARK(WindowTour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
