#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "support/temp_folder.h"

using namespace std::chrono_literals;

struct DriverOptions {
    Size windowSize{1280, 720};
    /// Empty is a temporary folder of the driver's own.
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
    /// A real window and sound device, for benchmarks.
    bool window = false;
};

/// Runs the real loop with no display and a stepped clock, and plays it with fingers and keys. `tests/assets/` lies
/// over `assets/`. When a test has failed, the log is printed; ZELVANE_LOG=1 prints it as it is written.
class Driver {
public:
    using Seconds = std::chrono::duration<double>;

    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    /// The orderly quit, for a test that looks at what it leaves. Otherwise the destructor does it.
    void Quit() { engine.reset(); }

    void Step(int frames = 1);
    void Run(Seconds gameTime);
    /// Steps until the condition holds; false when it has not within that much game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds gameTime = 10s);
    /// For what depends on another thread or process: steps at no more than a few times real speed, so that a reply
    /// is not outrun by the game's own time-outs, until the condition holds or that much real time has passed.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, Seconds realTime = 30s);
    /// Hands a real window to the engine's own loop until the condition holds after a picture, or the game quits.
    void ShowUntil(const std::function<bool()>& condition) { engine->Run(condition); }

    // Points are pixels from the lower left corner. Each of these runs the frame that sees it.
    void Press(Vec2 point, int finger = 0);
    void MoveTo(Vec2 point, int finger = 0);
    void Release(int finger = 0);
    void Tap(Vec2 point);
    /// Taps where the element is; whatever covers it gets the tap instead.
    void Tap(const SceneObject& element);
    void Drag(Vec2 from, Vec2 to, int frames = 8);
    void PressKey(Key key);
    void Type(std::string_view text);

    /// Where the middle of an element of a canvas is on the screen.
    static Vec2 ScreenPoint(const SceneObject& element);

    /// Writes a file that lies over the assets for this test only.
    void AddAsset(const std::string& name, std::string_view content);
    /// Instantiates a prefab written in the test; throws when it is faulty.
    SceneObject& Build(std::string_view prefabJson, SceneObject* parent = nullptr);

    /// The lines logged so far, by any thread, at that level or a graver one.
    std::vector<std::string> LogLines(LogLevel least = LogLevel::info) const;
    bool Logged(std::string_view fragment) const;
    void ClearLog();

    /// The names of the clips that have started or gone on playing, in order.
    std::vector<std::string> sounds;

    void SavePng(const std::filesystem::path& file);

private:
    TempFolder scratch;
    mutable std::mutex logMutex;
    std::vector<std::pair<LogLevel, std::string>> log;
    std::optional<Engine> engine;
};
