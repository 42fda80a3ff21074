/*
 * Steps the engine frame by frame and turns a test's gestures into input reports, with a frame run
 * after them to take them in. The log sink, the sound observer and the random seed are set before
 * the engine is made, so its start is covered too, and the engine is ended before the sink and
 * observer are removed. Lines may be logged from other threads, so the sink and the methods that
 * query or clear the log share a mutex.
 */
#include "support/driver.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/bitmap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "support/sanitized.h"

namespace {

using Phase = TouchEvent::Phase;

// Caps a wait at 500 frames per real second.
constexpr auto kPauseBetweenWaitingFrames = 2ms;
constexpr std::size_t kLogLinesOnFailure = 40;

// Rounds to the nearest frame: at 60 frames a second, 0.33 s is 19.8 and gives 20, while less than
// half a frame gives none.
int Frames(Driver::Seconds time) {
    return int(std::lround(time.count() * Time::kFramesPerSecond));
}

}  // namespace

Driver::Driver(const DriverOptions& options) {
    if (kSanitized) {
        // The GL driver is not instrumented, and sanitizers report its threads and caches.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    Log::SetSink([this, echo = std::getenv("ZELVANE_LOG") != nullptr](LogLevel level, std::string_view text) {
        if (echo) std::cerr << text << '\n';
        const std::scoped_lock lock(logMutex);
        log.emplace_back(level, text);
    });
    AudioListener::SetObserver([this](const AudioSource& source) { sounds.push_back(source.clip->name); });
    Random::Seed(options.seed);
    const auto programs = Files::ProgramFolder();
    // Later roots lie over earlier ones, so a file from AddAsset hides one of the same name in the
    // other two.
    engine.emplace(EngineOptions{
        .windowSize = options.windowSize,
        .assetRoots = {programs / "assets", programs / "test-assets", scratch.Path() / "assets"},
        .dataFolder = options.dataFolder.empty() ? scratch.Path() / "data" : options.dataFolder,
        .headless = !options.window,
    });
}

Driver::~Driver() {
    // The sink and the observer point into this object, and the engine may still use them while it
    // shuts down, so it goes first.
    Quit();
    AudioListener::SetObserver(nullptr);
    Log::SetSink(nullptr);
    // Outside a running test there is no test info, and nothing is printed.
    if (!testing::UnitTest::GetInstance()->current_test_info() || !testing::Test::HasFailure()) return;
    // Taking the smaller count keeps the unsigned subtraction from wrapping: 100 lines start at
    // 60, 10 lines at 0.
    for (std::size_t i = log.size() - std::min(log.size(), kLogLinesOnFailure); i < log.size(); ++i) {
        std::cerr << "log: " << log[i].second.substr(0, 300) << '\n';
    }
}

void Driver::Step(int frames) {
    while (frames-- > 0) engine->Step();
}

void Driver::Run(Seconds gameTime) {
    Step(Frames(gameTime));
}

bool Driver::RunUntil(const std::function<bool()>& condition, Seconds gameTime) {
    // The condition is looked at before the budget, so one that already holds costs no frame, and
    // the last frame is followed by a look as well: 3 frames allow 4 looks.
    for (int frames = Frames(gameTime); !condition(); Step()) {
        if (frames-- == 0) return false;
    }
    return true;
}

bool Driver::WaitUntil(const std::function<bool()>& condition, Seconds realTime) {
    for (const auto end = std::chrono::steady_clock::now() + realTime; !condition(); Step()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPauseBetweenWaitingFrames);
    }
    return true;
}

void Driver::Press(Vec2 point, int finger) {
    Input::Report({Phase::began, {finger, point}});
    Step();
}

void Driver::MoveTo(Vec2 point, int finger) {
    Input::Report({Phase::moved, {finger, point}});
    Step();
}

void Driver::Release(int finger) {
    // The finger is lifted where it last was. One that is not down reports nothing, but the frame
    // still runs.
    for (const Touch& touch : Input::Touches()) {
        if (touch.finger == finger) Input::Report({Phase::ended, touch});
    }
    Step();
}

void Driver::Tap(Vec2 point) {
    Press(point);
    Release();
}

void Driver::Tap(const SceneObject& element) {
    Tap(ScreenPoint(element));
}

Vec2 Driver::ScreenPoint(const SceneObject& element) {
    return Canvas::WorldToScreen(element.Require<UiRect>().WorldArea().Center());
}

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // The share runs from 1/frames to 1, so the last move lands exactly on `to`: 8 frames over 80
    // pixels stop at 10, 20 and so on to 80. Press and release add a frame each.
    for (int frame = 1; frame <= frames; ++frame) MoveTo(glm::mix(from, to, float(frame) / float(frames)));
    Release();
}

void Driver::PressKey(Key key) {
    // Both reports come before the step, so a single frame sees the key go down and up, and it
    // does not stay held.
    Input::ReportKey(key);
    Input::ReportKeyRelease(key);
    Step();
}

void Driver::Type(std::string_view text) {
    Input::ReportText(text);
    Step();
}

void Driver::AddAsset(const std::string& name, std::string_view content) {
    Files::Write(scratch.Path() / "assets" / name, content);
}

SceneObject& Driver::Build(std::string_view prefabJson, SceneObject* parent) {
    return Prefab("fixture", *AssetValue::Parse(prefabJson)).Instantiate(parent);
}

std::vector<std::string> Driver::LogLines(LogLevel least) const {
    const std::scoped_lock lock(logMutex);
    std::vector<std::string> lines;
    for (const auto& [level, text] : log) {
        // Relies on the levels being declared from the mildest to the gravest.
        if (level >= least) lines.push_back(text);
    }
    return lines;
}

bool Driver::Logged(std::string_view fragment) const {
    const std::scoped_lock lock(logMutex);
    return std::ranges::any_of(log, [&](const auto& line) { return line.second.find(fragment) != std::string::npos; });
}

void Driver::ClearLog() {
    const std::scoped_lock lock(logMutex);
    log.clear();
}

void Driver::SavePng(const std::filesystem::path& file) {
    Files::Write(file, Engine::Capture().EncodePng());
}
