/*
 * Reads the command line, then runs the game until the engine stops. The options fill
 * `launchOptions` and `engineOptions` before the objects that take them are made, and any
 * overriding build settings are laid over first. An exception inside the `try` block, or an asset
 * noted as broken, ends in one line on stderr and exit status 1.
 */
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/asset_guard.h"
#include "app/launch.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "framework/build_settings.h"

int main(int argc, char** argv) {
    constexpr int kLeastSide = 200;
    constexpr int kGreatestSide = 8192;

    LaunchOptions launchOptions;
    EngineOptions engineOptions;
    // Holds the engine's default size, which the help text shows and which stands unless `--size`
    // is given. The delimiter splits 1280x720 into 1280 and 720, each checked against 200 to 8192.
    std::pair size{engineOptions.windowSize.x, engineOptions.windowSize.y};
    std::filesystem::path settings;
    std::string scene = Launch::kFirstScene;

    CLI::App app{"Zelvane: hook your way through the ruins and rescue your friend."};
    app.add_option("--data-dir", launchOptions.dataFolder, "Where the game keeps its files [$XDG_DATA_HOME/zelvane]")
        ->type_name("DIR");
    app.add_option("--size", size, fmt::format("The window's size [{}x{}]", size.first, size.second))
        ->delimiter('x')
        ->check(CLI::Range(kLeastSide, kGreatestSide).description(""))
        ->type_name("WxH");
    app.add_option("--settings", settings, "Build settings to lay over the packaged ones")->type_name("FILE");
    app.add_option("--scene", scene, "Start in another scene of assets/Scenes, such as a diagnostic one")
        ->type_name("NAME");
    app.add_option("--server", launchOptions.server, "Use this game server and start none")->type_name("HOST:PORT");
    // Returns from `main` by itself after `--help` or a bad option, before anything has been
    // started.
    CLI11_PARSE(app, argc, argv);

    AssetGuard assets;  // Not const: the handler that it registers writes it.
    try {
        if (!settings.empty()) BuildSettings::OverrideFromFile(settings);
        std::filesystem::path& dataFolder = launchOptions.dataFolder;
        // Made absolute, so that a later change of the working folder cannot move it.
        dataFolder = dataFolder.empty() ? DefaultDataFolder() : std::filesystem::absolute(dataFolder);
        engineOptions.dataFolder = dataFolder;
        engineOptions.windowSize = {size.first, size.second};
        engineOptions.assetRoots = {Files::ProgramFolder() / "assets"};
        Random::Seed(std::random_device{}());

        {
            // The server outlives the engine, whose quit still sends a report.
            Launch launch(launchOptions);  // Not const: its server's damage handler writes it.
            Engine engine(engineOptions);
            Launch::Start(scene);
            engine.Run();
            launch.ThrowIfFailed();
        }
        // Asked after the block, so that a file found broken while the engine and the server shut
        // down counts too.
        if (assets.Broken()) throw std::runtime_error(*assets.Broken());
        return 0;
    } catch (const std::exception& error) {
        // Whatever failed after a broken file failed for want of it.
        fmt::print(stderr, "zelvane: {}\n", assets.Broken().value_or(error.what()));
        return 1;
    }
}
