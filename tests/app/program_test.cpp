#include <csignal>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "support/child_process.h"

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

struct Outcome {
    int status;  ///< -1 when a signal ended it.
    std::string output;
};

/// Runs the real program with no display, in `folder`, after the shell commands `setUp`. It gets SIGTERM when it has
/// reached the login screen. It is the build's, or a copy in `programFolder` that has its assets beside it.
Outcome RunGame(const TempFolder& folder, std::string_view options, std::string_view setUp = ":",
                const fs::path& programFolder = Files::ProgramFolder()) {
    ChildProcess game(
        fmt::format("cd '{}'; {}; SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                    "XDG_DATA_HOME=$PWD/share exec '{}' --size 320x200 {}",
                    folder.Path().string(), setUp, (programFolder / "zelvane").string(), options));
    game.NextLine("版本号相同", ChildProcess::kPatience);
    const int status = game.End(SIGTERM);
    return {status, game.Output()};
}

/// The program and a copy of its assets, in which `damage` spoils one file.
fs::path CopyOfTheGame(const TempFolder& folder, const std::string& file, void (*damage)(const fs::path& file)) {
    const fs::path copy = folder.Path() / "game";
    fs::create_directory(copy);
    fs::copy(Files::ProgramFolder() / "assets", copy / "assets", fs::copy_options::recursive);
    std::error_code elsewhere;
    fs::create_hard_link(Files::ProgramFolder() / "zelvane", copy / "zelvane", elsewhere);
    if (elsewhere) fs::copy_file(Files::ProgramFolder() / "zelvane", copy / "zelvane");
    damage(copy / "assets" / file);
    return copy;
}

}  // namespace

TEST(Program, StartsOnAnEmptyDataFolderAndQuitsInOrderOnSigterm) {
    const TempFolder folder;
    const Outcome outcome = RunGame(folder, "");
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
        const Outcome outcome = RunGame(folder, options, fmt::format("trap '' XFSZ; {}", setUp));
        EXPECT_EQ(outcome.status, 1) << complaint;
        EXPECT_THAT(outcome.output, HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
}

// Else the window would stay dark, or every screen that shows the file would be missing, for ever.
TEST(Program, EndsInOneLineThatNamesAFileOfItsOwnThatCannotBeLoaded) {
    const struct {
        const char* file;
        void (*damage)(const fs::path& file);
        const char* complaint;
    } cases[] = {
        // The first scene, before the engine runs; the sign-in scene's backdrop, in the first frame.
        {"Scenes/Boot.json", [](const fs::path& file) { fs::resize_file(file, 40); }, "parse error"},
        {"Texture/Backdrop/signin.svg", [](const fs::path& file) { fs::resize_file(file, 10000); }, "Error parsing"},
        // In screens that are made at the start, and shown only after the login.
        {"Texture/Icon/gold.svg",
         [](const fs::path& file) {
             std::string picture = Files::Read(file).value();
             Files::Write(file, picture.replace(picture.find(R"(width="96")"), 10, R"(width="NaN")"));
         },
         "width: expected a positive number"},
    };
    for (const auto& [file, damage, complaint] : cases) {
        SCOPED_TRACE(file);
        const TempFolder folder;
        const Outcome outcome = RunGame(folder, "", ":", CopyOfTheGame(folder, file, damage));
        EXPECT_EQ(outcome.status, 1);
        std::vector<std::string> complaints;
        std::istringstream log(outcome.output);
        for (std::string line; std::getline(log, line);) {
            if (!line.starts_with("[info]")) complaints.push_back(line);
        }
        EXPECT_THAT(complaints,
                    testing::ElementsAre(AllOf(StartsWith(fmt::format("zelvane: {}: ", file)), HasSubstr(complaint))));
    }
}
