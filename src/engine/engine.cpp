/*
 * Starts the engine's parts, runs the game in fixed time steps and takes everything down again.
 * `Run` pumps events, calls `Step` as often as real time demands, draws one picture and sleeps.
 * `Step` fixes the order within a frame: input, physics, frame callbacks, routines and tweens,
 * late callbacks, then cleaning up. The state is global to the process, and the constructor resets
 * the quit and pause flags.
 */
#include "engine/engine.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include <malloc.h>

#include "engine/anim/tween.h"
#include "engine/assets/resources.h"
#include "engine/audio/speaker.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/device/settings_store.h"
#include "engine/device/window.h"
#include "engine/net/web_client.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/debug_view.h"
#include "engine/render/fonts.h"
#include "engine/render/kept_picture.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cover.h"
#include "engine/ui/event_system.h"
#include "engine/ui/gui.h"

namespace {

using RealClock = std::chrono::steady_clock;

constexpr RealClock::duration kFrameTime = std::chrono::nanoseconds(1'000'000'000 / Time::kFramesPerSecond);
/// A frame may run this early, so that a display of the same rate gets exactly one for each picture.
constexpr RealClock::duration kFrameSlack = kFrameTime / 4;
/// A machine that cannot keep up even so plays slower.
constexpr int kMostFramesPerPicture = 4;
constexpr Color kEmptyScreen = Color::FromRgb(0x1b1530);

std::filesystem::path dataFolder;
// Atomic, so that `Quit` can be called from a thread other than the loop's.
std::atomic<bool> quitRequested;
bool paused = false;
std::mutex shutdownMutex;
std::vector<Callback> shutdownSteps;

/// Left to itself the C library keeps a freed backdrop's memory, and a heap for each thread that has rasterised.
void TuneAllocator() {
    // Blocks from 2 MB up get a mapping of their own, which goes back to the system as soon as
    // they are freed.
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
    // A software renderer takes and frees some megabytes in each frame; giving those back would double its work.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    // One heap for all threads: less memory kept, at the price of threads waiting for each other.
    mallopt(M_ARENA_MAX, 1);
}

// Newest first, and null when none is left. The step runs after the lock is released, so it may
// itself call `AtShutdown` without a deadlock.
Callback TakeShutdownStep() {
    const std::scoped_lock lock(shutdownMutex);
    if (shutdownSteps.empty()) return nullptr;
    Callback step = std::move(shutdownSteps.back());
    shutdownSteps.pop_back();
    return step;
}

void DrawPicture(Painter& screen) {
    screen.Clear(kEmptyScreen);
    Canvas::DrawAll(screen, Camera::DrawAll);
    DebugView::Draw(screen);
    if (!Cover::Current()) Gui::Draw(screen);
}

void DeliverTouch(const TouchEvent& touch) {
    if (EventSystem* events = EventSystem::Current()) events->Deliver(touch);
    // A cover keeps touches from the `Gui`, except a cancellation, so that a touch begun before
    // the cover came can still end.
    if (!Cover::Current() || touch.phase == TouchEvent::Phase::cancelled) Gui::Deliver(touch);
}

// Time, physics and the scene's callbacks stand still here; only input, the cover and the removal
// of destroyed objects go on.
void StepCover(Cover& cover) {
    Input::BeginFrame(DeliverTouch);
    cover.RunFrame();
    Scene::RemoveDestroyed();
}

void ShowIcon(const std::string& path) {
    const auto sprite = Resources::Load<Sprite>(path);
    // Only a sprite drawn from an SVG gives an icon; with any other, or none, the window keeps its
    // default.
    const auto* drawing = sprite ? dynamic_cast<const SvgTexture*>(sprite->texture.get()) : nullptr;
    if (drawing) Window::SetIcon(drawing->Rasterise(1));
}

}  // namespace

Engine::Engine(const EngineOptions& options) {
    TuneAllocator();
    // The step most likely to throw comes before the other parts are opened, as a constructor that
    // throws never gets its destructor run.
    Window::Open(options.title, options.windowSize, options.headless);
    dataFolder = options.dataFolder;
    quitRequested = false;
    paused = false;
    for (const auto& root : options.assetRoots) Resources::AddRoot(root);
    SettingsStore::Open(dataFolder / "preferences.json");
    WebClient::Open();
    if (options.headless) return;
    ShowIcon(options.icon);
    Speaker::Open();
}

Engine::~Engine() {
    // First, while the network, the settings and all objects still work.
    Scene::Broadcast(&Component::OnQuit);
    // Before the steps: the last requests may be for a server that one of them stops.
    WebClient::Close();
    while (const Callback step = TakeShutdownStep()) Guarded(step);
    Scene::DestroyObjects(true);
    Scene::RemoveDestroyed();
    // After the objects are gone, so that what they set on their way out is written too.
    SettingsStore::Save();
    Speaker::Close();
    Resources::Clear();
    Fonts::Close();
    RasterCache::Clear();
    KeptPicture::Clear();
    // Last, because closing destroys the renderer, and SDL's textures do not outlive it.
    Window::Close();
}

void Engine::Step() {
    if (Cover* cover = Cover::Current(); cover && cover->holdsGame) return StepCover(*cover);

    Time::Advance();
    Scene::RunFirstFrames();
    Gui::BeginFrame();
    DebugView::BeginFrame();
    Input::BeginFrame(DeliverTouch);

    Scene::Broadcast(&Component::OnPhysicsStep);
    Physics::Step();

    // Repeated before the later broadcasts, since touch handlers, physics steps, routines and
    // tweens may have added components in between.
    Scene::RunFirstFrames();
    Scene::Broadcast(&Component::OnFrame);
    Routine::ResumeAfterFrame();
    Tween::StepAll();

    Scene::RunFirstFrames();
    Scene::Broadcast(&Component::OnLateFrame);
    Scene::Broadcast(&Component::OnGui);

    Routine::ResumeAtEndOfFrame();
    // Near the end, so that an object destroyed during the frame is not pulled away under the
    // callbacks before.
    Scene::RemoveDestroyed();
    SceneLoader::Step();
    SettingsStore::SaveIfDue();
}

void Engine::Run(const std::function<bool()>& done) {
    RealClock::time_point due = RealClock::now();
    while (!quitRequested) {
        Window::PumpEvents(paused);
        // Called on every turn; `SetPaused` tells the components only when the state changes.
        SetPaused(Window::Minimised());
        if (paused) {
            // Time spent paused is not owed, so the game does not race to catch up afterwards.
            due = RealClock::now();
            continue;
        }
        int frames = 0;
        do {
            Step();
            // `due` is when the next frame should run. If the loop is 2.5 frame times late, three
            // quick steps bring it past the present; after four a picture is drawn in any case.
            due += kFrameTime;
        } while (due <= RealClock::now() && ++frames < kMostFramesPerPicture && !quitRequested);
        Draw();
        if (done && done()) return;
        // Forgets a delay of more than four frame times, which would otherwise keep the game
        // rushing long after one hitch.
        due = std::max(due, RealClock::now() - kMostFramesPerPicture * kFrameTime);
        std::this_thread::sleep_until(due - kFrameSlack);
    }
}

void Engine::Draw() {
    RasterCache::Hurry();
    {
        // The braces end the painter's life before the picture is presented.
        Painter screen(nullptr, Screen::PixelSize(), true);
        DrawPicture(screen);
    }
    Window::Present();
    RasterCache::EndPicture();
}

Bitmap Engine::Capture() {
    // Paints the same content as `Draw`, but into a bitmap, and presents nothing.
    Bitmap picture = Painter::PaintOffscreen(Screen::PixelSize(), DrawPicture);
    RasterCache::EndPicture();
    return picture;
}

void Engine::Quit() {
    // Only sets a flag: `Run` still finishes the current step and draws its picture before it
    // returns.
    quitRequested = true;
}

bool Engine::QuitRequested() {
    return quitRequested;
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) Scene::Broadcast(&Component::OnPause, value);
    // Cheap to repeat while paused, as `Save` returns at once when nothing has changed.
    if (value) SettingsStore::Save();
}

// May be called from any thread. The destructor runs the steps, the last one added first.
void Engine::AtShutdown(Callback step) {
    const std::scoped_lock lock(shutdownMutex);
    shutdownSteps.push_back(std::move(step));
}

const std::filesystem::path& Engine::DataFolder() {
    return dataFolder;
}
