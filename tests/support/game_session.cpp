/*
 * Starts the whole game inside the test's process and plays it through taps and waits. The
 * constructor puts the device and settings overrides in place first, then makes the launch object,
 * then starts the first scene. The waits go through Await, which turns a wait in vain into an
 * exception that names what was missing, and view lookups throw as well, so a test stops at the
 * step that failed.
 */
#include "support/game_session.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "framework/build_settings.h"

namespace {

/// Nothing listens there, so every request fails at once.
constexpr const char* kNoServer = "127.0.0.1:1";

}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : Driver({.windowSize = options.windowSize,
              .dataFolder = options.dataFolder,
              .seed = options.seed,
              .window = options.window}),
      localTables(options.localTables) {
    static bool hasRun = false;
    // The flag is set before anything is launched and is not reset, so a second session throws
    // even when the first has been destroyed or failed half-way.
    if (std::exchange(hasRun, true)) {
        throw std::logic_error("the game's managers live for the process: run such tests one at a time, as CTest does");
    }
    Device::overrides.language = options.language;
    // A handler that the test installed beforehand is kept; otherwise a request to open an address
    // is answered with false.
    if (!Device::overrides.openAddress) Device::overrides.openAddress = [](const std::string&) { return false; };
    BuildSettings::Override(options.settings);
    // Comes after the caller's settings, so that it is laid over them too.
    if (localTables) BuildSettings::Override(R"({"useLocalAsset": true})");
    // A server that the caller names is used even with local tables; the dead address steps in
    // only when none is named.
    launch.emplace(LaunchOptions{
        .dataFolder = Engine::DataFolder(),
        .server = localTables && options.server.empty() ? kNoServer : options.server,
        .serverClock = options.serverClock,
    });
    Launch::Start(options.scene);
}

void GameSession::SignIn() {
    if (!localTables) {
        const auto loading = [] { return ScenesManager::Ins().isLoadIng; };
        // On a crowded machine an attempt can run out of game time; a player would tap again.
        for (int attempts = 3; attempts > 0 && !loading(); --attempts) {
            WaitForView(ViewDef::UILogInView);
            Tap(ViewDef::UILogInView, "btn_tourist");
            // Two outcomes end an attempt: loading has begun, which also ends the loop, or the
            // login view shows and the next round taps again. After the third round the wait for
            // the home scene decides.
            Await([&] { return loading() || Shows(ViewDef::UILogInView); }, "the login");
        }
    }
    WaitForScene(SceneMark::Main);
}

void GameSession::Await(const std::function<bool()>& condition, std::string_view what) {
    if (!WaitUntil(condition)) throw std::runtime_error(fmt::format("waited in vain for {}", what));
}

void GameSession::WaitForView(ViewDef id) {
    Await([id] { return Shows(id); }, NameOf(id));
}

void GameSession::WaitForScene(SceneMark mark) {
    const ScenesManager& scenes = ScenesManager::Ins();
    // The mark alone is not enough, as the scene must also exist and its loading be over.
    Await([&] { return scenes.currentMark == mark && scenes.scene && !scenes.isLoadIng; }, "a scene");
}

std::string GameSession::TextOf(ViewDef id, std::string_view names) {
    return Element<Text>(id, names).text;
}

std::vector<std::string> GameSession::OverflowingTexts() {
    std::vector<std::string> found;
    for (const Text* text : Scene::AllRunning<Text>()) {
        if (text->Overflows()) found.push_back(ObjUtils::GetPath(text->Owner()) + ": " + text->text);
    }
    return found;
}

void GameSession::Tap(ViewDef id, std::string_view names) {
    const SceneObject& element = Element(id, names);
    // A tap goes to whatever lies at that place, so one meant for a hidden element would reach
    // something else unnoticed.
    if (!element.ActiveInHierarchy()) throw std::runtime_error(ObjUtils::GetPath(element) + " is hidden");
    Tap(element);
}

IBaseView& GameSession::RequireView(ViewDef id) {
    IBaseView* view = ViewManager::Ins().getView(id);
    // View casts the returned reference, so it needs an object here; a view of another type than
    // the one asked for then throws std::bad_cast.
    if (!view) throw std::runtime_error(NameOf(id) + " has not been built");
    return *view;
}
