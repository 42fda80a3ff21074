#pragma once

#include <atomic>
#include <optional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "server/game_server.h"
#include "support/api_client.h"
#include "support/temp_folder.h"

using Json = nlohmann::json;
using namespace std::chrono_literals;

/// A running server with a clock that the test turns, and small tables of its own:
///
///     skins    1 for 200, 2 for 900, 3 hidden, 4 unlisted, 5 from a chest, 6 the default
///     trails   1 for 100, 6 the default
///     theme 1  levels 1 and 2; chest 1 (3 stars, 250 gold), chest 2 (5 stars, skin 5)
///     theme 2  levels 3 and 4; chest 3 (2 stars, 40 gold)
class ServerTest : public testing::Test {
protected:
    ServerTest();

    server::Options Options();
    /// Stops the server, lets time pass and starts another on the same database.
    void Restart(std::chrono::seconds offline = 0s);
    void Pass(std::chrono::seconds time) { seconds += time.count(); }

    /// The whole reply.
    Json Post(const std::string& path, const std::string& body);
    int Code(const std::string& path, const std::string& body) { return Post(path, body).at("code"); }
    // The `data` of a reply that must be a success.
    Json Do(const std::string& path, const std::string& body);
    Json Get(const std::string& path);

    Json Login(const std::string& device = "phone");
    Json Account() { return Get("/player/get/?playerId=1"); }
    void WinAllStars(int level, int player = 1);

    TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    const std::filesystem::path database = folder.Path() / "saves" / "game.db";
    std::atomic<long> seconds = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
    std::optional<server::GameServer> gameServer;
    std::optional<ApiClient> client;
};

/// Matches a JSON object that has these members, among others.
testing::Matcher<const Json&> Has(const std::string& members);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
