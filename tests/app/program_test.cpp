/*
 * Starts the real program in a child process and judges it by its exit status, its output and the
 * files it leaves. RunGame gives each run a temporary folder and prepares it with shell commands.
 */
#include <csignal>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "support/child_process.h"

using testing::HasSubstr;

namespace {

struct Outcome {
    int status;  ///< -1 when a signal ended it.
    std::string output;
};

/// Runs the real program with no display, in `folder`, after the shell commands `setUp`. It gets SIGTERM when it has
/// reached the login screen.
Outcome RunGame(const TempFolder& folder, std::string_view options, std::string_view setUp = ":") {
    // `exec` puts the game in the shell's place, so SIGTERM and the status are the game's own. The
    // default ":" does nothing, but the shell rejects an empty command between two semicolons.
    ChildProcess game(
        fmt::format("cd '{}'; {}; SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                    "XDG_DATA_HOME=$PWD/share exec '{}' --size 320x200 {}",
                    folder.Path().string(), setUp, (Files::ProgramFolder() / "zelvane").string(), options));
    // A game that cannot start never prints this line, and its own exit status is what End
    // returns.
    game.NextLine("版本号相同", ChildProcess::kPatience);
    const int status = game.End(SIGTERM);
    return {status, game.Output()};
}

}  // namespace

TEST(Program, StartsOnAnEmptyDataFolderAndQuitsInOrderOnSigterm) {
    const TempFolder folder;
    const Outcome outcome = RunGame(folder, "");
    // A zero shows that the game handled the signal; had SIGTERM killed it, this would be -1.
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(exists(folder.Path() / "share/zelvane/server.db"));
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
    const struct {
        const char* setUp;
        const char* options;
        const char* complaint;
    } cases[] = {
        {"touch file", "--data-dir file/data", "cannot keep the game's files in"},
        {"ulimit -f 8", "", "File too large"},  // As on a full disk, a write stops short.
        {"mkdir data; echo garbage garbage garbage >data/server.db", "--data-dir data", "server.db"},
        {":", "--settings absent.json", "absent.json: cannot be read"},
        {R"(echo '{"version": "new"}' >s.json)", "--settings s.json", "settings.version"},
        {R"(echo '{"httpAddress": "moon"}' >s.json)", "--settings s.json", "must be one of domesticFormal"},
        {":", "--scene Nowhere", "cannot load the scene Nowhere"},
    };
    for (const auto& [setUp, options, complaint] : cases) {
        const TempFolder folder;
        // A write beyond the `ulimit` normally kills the process with SIGXFSZ. Ignoring the
        // signal, which lasts through exec, turns that into a failed write that the game can
        // report.
        const Outcome outcome = RunGame(folder, options, fmt::format("trap '' XFSZ; {}", setUp));
        EXPECT_EQ(outcome.status, 1) << complaint;
        EXPECT_THAT(outcome.output, HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
}
