#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "app/data_folder.h"
#include "framework/app.h"
#include "server/game_server.h"

struct LaunchOptions {
    std::filesystem::path dataFolder;
    /// "host:port". Without one, here or in the settings, the game starts its own server.
    std::string server;
    /// The time of day on its own server; the system's when empty.
    server::WallClock serverClock;
};

/// What must stand before the game's first scene and until the engine has quit: a data folder of its own, a device
/// id, a server, and the wiring. Lay any other settings over the packaged ones first.
class Launch {
public:
    static constexpr const char* kFirstScene = "Boot";

    /// Throws `std::runtime_error` with one line for the player.
    explicit Launch(const LaunchOptions& options);

    /// Has the running engine load a scene; throws when there is none of that name.
    static void Start(const std::string& scene);

    /// Of its own server; 0 when it has started none.
    int ServerPort() const { return localServer ? localServer->Port() : 0; }
    /// After the engine's run: throws the line of a fault that has ended it, a database that proved damaged.
    void ThrowIfFailed() const;

private:
    DataFolderClaim claim;
    mutable std::mutex mutex;  // Guards failure, which a server thread writes.
    std::string failure;
    std::unique_ptr<server::GameServer> localServer;
};

/// The setting "httpAddress". Throws when it names no choice.
HttpServerAddress ServerChoice();
