/*
 * Builds the shell command that starts the real game, and lets a test read its log, reach its data
 * files and talk to its server. Guest ties these together: it takes the port from the log and the
 * device id from the data folder, so both must exist before one is made.
 */
#include "endurance/game_process.h"

#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

std::string Command(const std::filesystem::path& dataFolder, const ProcessOptions& options) {
    // The value carries a second assignment along: display 5 makes the export end in
    // "SDL_VIDEODRIVER=x11 DISPLAY=:5".
    const std::string video = options.display ? fmt::format("x11 DISPLAY=:{}", *options.display) : "dummy";
    // With a display SDL would have a session bus started, whose library leaks.
    return fmt::format(
        "export LANGUAGE=en SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
        "DBUS_SESSION_BUS_ADDRESS=disabled: SDL_VIDEODRIVER={}; exec {} '{}' --size {}x{} --data-dir '{}'",
        video, options.wrapper,
        ((options.programFolder.empty() ? ProgramFolder() : options.programFolder) / "zelvane").string(),
        GameProcess::kWidth, GameProcess::kHeight, dataFolder.string());
}

}  // namespace

std::filesystem::path CopyOfTheGame(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path copy = folder / "game";
    fs::create_directory(copy);
    fs::copy(ProgramFolder() / "assets", copy / "assets", fs::copy_options::recursive);
    std::error_code elsewhere;
    // The executable can share its data with the original, but a hard link cannot cross file
    // systems; then it is copied.
    fs::create_hard_link(ProgramFolder() / "zelvane", copy / "zelvane", elsewhere);
    if (elsewhere) fs::copy_file(ProgramFolder() / "zelvane", copy / "zelvane");
    return copy;
}

GameProcess::GameProcess(const std::filesystem::path& dataFolder, const ProcessOptions& options)
    : ChildProcess(Command(dataFolder, options)), dataFolder(dataFolder) {}

int GameProcess::ServerPort() {
    constexpr std::string_view kHost = "http://127.0.0.1:";
    const std::string& log = Output();
    // The address must have been logged already. stoi stops at the first character after the
    // digits.
    return std::stoi(log.substr(log.find(kHost) + kHost.size()));
}

std::vector<std::string> GameProcess::Complaints() {
    std::vector<std::string> lines;
    std::istringstream log(Output());
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("[warning]") || line.starts_with("[e")) lines.push_back(line);
    }
    return lines;
}

std::filesystem::path GameProcess::DataFile(std::string_view name) const {
    // /proc/<id>/root shows the file system as the process sees it, so this path works only while
    // the game lives. The data folder has to be absolute, since it follows "root" directly.
    return fmt::format("/proc/{}/root{}/{}", Id(), dataFolder.string(), name);
}

Guest::Guest(GameProcess& game) : server(game.ServerPort(), ProgramFolder() / "assets") {
    std::string device;
    // Logging in with the game's own device id is meant to yield the player that the game itself
    // uses.
    std::ifstream(game.DataFile("device-id")) >> device;
    id = Json::parse(server.Post("/player/login", Json{{"deviceId", device}}.dump()).body).at("data").at("id");
}

bool Guest::Settle(int level, int stars) const {
    // Two stars give the condition "[1,1,0]".
    const Json request{{"playerId", id},
                       {"level", level},
                       {"stars", stars},
                       {"condition", fmt::format("[1,{:d},{:d}]", stars >= 2, stars >= 3)},
                       {"times", "9.5"}};  // Within every level's time limit.
    // Parsing without exceptions turns a broken or empty body, as from a server killed midway,
    // into false.
    const Json reply = Json::parse(server.Post("/player/settle", request.dump()).body, nullptr, false);
    return reply.is_object() && reply.at("code") == 1;
}

int Guest::StarsOf(int level) const {
    const Json reply = Json::parse(server.Get(fmt::format("/player/level/?playerId={}", id)).body);
    for (const Json& record : reply.at("data")) {
        if (record.at("level") == level) return record.at("stars");
    }
    return 0;
}
