/*
 * Prepares what the first scene relies on, in a fixed order: the folder claim, the device id, the
 * settings, the server and the hooks. Whichever host is chosen is written back into the build
 * settings, so later readers of the settings find it there.
 */
#include "app/launch.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/wiring.h"
#include "engine/assets/prefab.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/net/web_client.h"
#include "engine/scene/scene_loader.h"
#include "framework/build_settings.h"

namespace {

// Sets the choice and its host together, so a host given in the options wins over any other
// "httpAddress".
void UseHost(const std::string& host) {
    const nlohmann::json changes{{"httpAddress", "domesticFormal"}, {"hosts", {{"domesticFormal", host}}}};
    BuildSettings::Override(changes.dump());
}

}  // namespace

Launch::Launch(const LaunchOptions& options) : claim(options.dataFolder) {
    // Here, so that an id that cannot be read ends the launch and is not sent empty at every login.
    DeviceIdPlugin::KeepId(options.dataFolder);
    // Read here, so that a faulty setting ends the launch and not the start-up behind an open window.
    BuildSettings::Number("version");
    BuildSettings::Flag("useLocalAsset");

    if (!options.server.empty()) UseHost(options.server);
    if (ServerChoice() == HttpServerAddress::domesticFormal) {
        if (BuildSettings::Text("hosts.domesticFormal").empty()) {
            // Only an empty domestic host gets here; a host from the options has already filled
            // the setting.
            localServer = std::make_unique<server::GameServer>(server::Options{
                .database = options.dataFolder / "server.db",
                .assets = Files::ProgramFolder() / "assets",
                .clock = options.serverClock,
                .onDamage =
                    [this](const std::string& line) {
                        // Runs on a server thread, hence the lock. The first line is kept, and
                        // ThrowIfFailed raises it after the engine's run.
                        const std::lock_guard lock(mutex);
                        if (failure.empty()) failure = line;
                        Engine::Quit();
                    },
            });
            // The port is known only once the server exists.
            UseHost(fmt::format("127.0.0.1:{}", localServer->Port()));
        }
        Device::SetServerOnThisMachine(WebClient::IsLocal("http://" + BuildSettings::Text("hosts.domesticFormal")));
    }
    StorePlugin::pageAddress = BuildSettings::Text("storePage");
    WireFloors();
}

void Launch::ThrowIfFailed() const {
    const std::lock_guard lock(mutex);
    if (!failure.empty()) throw std::runtime_error(failure);
}

void Launch::Start(const std::string& scene) {
    // Checked first, so that an unknown name throws here.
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
    // The position becomes the enum value, so kNames must keep the order of HttpServerAddress:
    // "us" is at index 4 and gives value 4.
    return HttpServerAddress(found - std::begin(kNames));
}
