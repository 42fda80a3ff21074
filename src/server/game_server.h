#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server {

/// The time of day. Called on the server's threads.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct Options {
    std::filesystem::path database;  ///< Created with its folder when missing. Several servers may share one.
    std::filesystem::path assets;    ///< Holds settings.json and Json/.
    int port = 0;                    ///< 0 takes a free one.
    WallClock clock;                 ///< The system's when empty.
    /// Hears, on a server thread, one line that names the database when a call finds it damaged or its disk fails
    /// it; the call and any later one that meets the fault fail. Without it the line goes to the standard error.
    std::function<void(const std::string& line)> onDamage;
};

/// The local game server. For as long as it exists it answers at http://127.0.0.1:Port()/api, on its own threads.
class GameServer {
public:
    /// Throws a std::runtime_error that names the asset, the database or the port that cannot be used.
    explicit GameServer(const Options& options);
    ~GameServer();

    int Port() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace server
