#include "app/launch.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/wiring.h"
#include "engine/assets/prefab.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/net/web_client.h"
#include "engine/scene/scene_loader.h"
#include "framework/build_settings.h"

namespace fs = std::filesystem;

namespace {

/// Finds out now, and not in the middle of the game, that the folder is read-only or its disk full.
void RequireWritable(const fs::path& folder) {
    constexpr std::size_t kTrialBytes = 256 * 1024;  // About what a first start writes.
    const fs::path trial = folder / ".trial";
    try {
        Files::Write(trial, std::string(kTrialBytes, '\0'));
        fs::remove(trial);
    } catch (const std::system_error& error) {
        throw std::runtime_error(
            fmt::format("cannot keep the game's files in {}: {}. Choose another folder with --data-dir.",
                        folder.string(), error.code().message()));
    }
}

void UseHost(const std::string& host) {
    const nlohmann::json changes{{"httpAddress", "domesticFormal"}, {"hosts", {{"domesticFormal", host}}}};
    BuildSettings::Override(changes.dump());
}

}  // namespace

Launch::Launch(const LaunchOptions& options) {
    RequireWritable(options.dataFolder);
    // Read here, so that a faulty setting ends the launch and not the start-up behind an open window.
    BuildSettings::Number("version");
    BuildSettings::Flag("useLocalAsset");

    if (!options.server.empty()) UseHost(options.server);
    if (ServerChoice() == HttpServerAddress::domesticFormal) {
        if (BuildSettings::Text("hosts.domesticFormal").empty()) {
            localServer = std::make_unique<server::GameServer>(server::Options{
                .database = options.dataFolder / "server.db",
                .assets = Files::ProgramFolder() / "assets",
                .clock = options.serverClock,
            });
            UseHost(fmt::format("127.0.0.1:{}", localServer->Port()));
        }
        Device::SetServerOnThisMachine(WebClient::IsLocal("http://" + BuildSettings::Text("hosts.domesticFormal")));
    }
    StorePlugin::pageAddress = BuildSettings::Text("storePage");
    WireFloors();
}

void Launch::Start(const std::string& scene) {
    if (!Resources::Load<Prefab>("Scenes/" + scene)) throw std::runtime_error("cannot load the scene " + scene);
    SceneLoader::Load(scene);
}

HttpServerAddress ServerChoice() {
    constexpr std::string_view kNames[] = {"domesticFormal", "abroadFormal", "Intranet", "qoz", "us", "wub"};
    const std::string name = BuildSettings::Text("httpAddress");
    const auto found = std::ranges::find(kNames, name);
    if (found == std::end(kNames)) {
        throw std::runtime_error(fmt::format("settings.httpAddress must be one of {}", fmt::join(kNames, ", ")));
    }
    return HttpServerAddress(found - std::begin(kNames));
}

fs::path DefaultDataFolder() {
    const char* shared = std::getenv("XDG_DATA_HOME");
    if (shared && fs::path(shared).is_absolute()) return fs::path(shared) / "zelvane";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("there is no home folder. Choose a folder with --data-dir.");
    return fs::path(home) / ".local/share/zelvane";
}
