#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/math.h"

struct Bitmap;

struct EngineOptions {
    std::string title = "Zelvane";
    /// A picture among the assets; without one the window has the system's icon.
    std::string icon = "Texture/Icon/app";
    Size windowSize{1280, 720};
    /// Later folders are searched first.
    std::vector<std::filesystem::path> assetRoots;
    /// Where everything that outlasts a run is kept.
    std::filesystem::path dataFolder;
    /// No display and no sound device: pictures are drawn in memory.
    bool headless = false;
};

/// The running engine; there is one at a time. Its destruction is the orderly quit: `OnQuit`, the requests in
/// flight, the shutdown steps, then the objects.
class Engine {
public:
    /// Throws `std::runtime_error` with one clear line when there is no display.
    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    ~Engine();

    /// Runs one frame. Nothing is drawn.
    void Step();
    /// Steps and draws in real time until a quit is asked for, or until `done` holds after a picture.
    void Run(const std::function<bool()>& done = nullptr);

    /// Draws the present state into the window.
    static void Draw();
    /// Draws the present state and reads the pixels back.
    static Bitmap Capture();

    /// Ends `Run` after this frame.
    static void Quit();
    static bool QuitRequested();
    /// Tells every component, when the state changes. A window does this when it is minimised and restored.
    static void SetPaused(bool paused);

    /// Runs `step` after `OnQuit` and before any object or singleton dies, the last added first: the place to stop
    /// and join a worker thread. Any thread may add one.
    static void AtShutdown(Callback step);

    static const std::filesystem::path& DataFolder();
};
