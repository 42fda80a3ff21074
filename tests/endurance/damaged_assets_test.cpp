#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "endurance/desktop.h"
#include "engine/core/files.h"

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

void Replace(const fs::path& file, std::string_view text, std::string_view by) {
    std::string content = Files::Read(file).value();
    Files::Write(file, content.replace(content.find(text), text.size(), by));
}

/// Its status is 1, and all that it has written is information but for one line, which names the file or the scene.
void ExpectOneLineNaming(GameProcess& game, std::string_view named, std::string_view complaint) {
    EXPECT_EQ(game.AwaitExit(), 1);
    std::vector<std::string> complaints;
    std::istringstream log(game.Output());
    for (std::string line; std::getline(log, line);) {
        if (!line.starts_with("[info]")) complaints.push_back(line);
    }
    EXPECT_THAT(complaints, ElementsAre(AllOf(StartsWith(fmt::format("zelvane: {}", named)), HasSubstr(complaint))));
}

}  // namespace

// Else the window would stay dark, or the screens that show the file would be missing, for ever.
TEST(DamagedAssets, AFileOfTheGamesOwnThatCannotBeLoadedEndsTheStartInOneLineThatNamesIt) {
    const struct {
        const char* file;
        void (*damage)(const fs::path& file);
        const char* named;  ///< How the line begins, after the program's name.
        const char* complaint;
    } cases[] = {
        // The first scene, before the engine runs; the sign-in scene's backdrop, in the first frame.
        {"Scenes/Boot.json", [](const fs::path& file) { fs::resize_file(file, 40); },
         "Scenes/Boot.json: ", "parse error"},
        {"Texture/Backdrop/signin.svg", [](const fs::path& file) { fs::resize_file(file, 10000); },
         "Texture/Backdrop/signin.svg: ", "Error parsing"},
        // The scene that the first one loads, in its first frame.
        {"Scenes/SignIn.json", [](const fs::path& file) { fs::remove(file); }, "cannot load the scene SignIn", ""},
        // In screens that are made at the start, and shown only after the login.
        {"Texture/Icon/gold.svg", [](const fs::path& file) { Replace(file, R"(width="96")", R"(width="NaN")"); },
         "Texture/Icon/gold.svg: ", "width: expected a positive number"},
    };
    for (const auto& [file, damage, named, complaint] : cases) {
        SCOPED_TRACE(file);
        const TempFolder folder;
        const TempFolder data;
        const fs::path game = CopyOfTheGame(folder.Path());
        damage(game / "assets" / file);
        GameProcess process(data.Path(), {.programFolder = game});
        ExpectOneLineNaming(process, named, complaint);
    }
}

// It ran out of memory, or played with the character 1.7e10 pixels away.
TEST(DamagedAssets, AMapFarLargerThanTheRoomEndsTheGameAtItsLevelInOneLineThatNamesIt) {
    const Desktop desktop;
    const TempFolder folder;
    const TempFolder data;
    const fs::path game = CopyOfTheGame(folder.Path());
    Replace(game / "assets/Prefabs/Level/level_01.tmx", R"(width="80" height="45")",
            R"(width="2147483647" height="2147483647")");
    ProcessOptions options = desktop.Window();
    options.programFolder = game;
    GameProcess process(data.Path(), options);
    desktop.SignIn(process);
    desktop.EnterFirstLevel(process);
    ExpectOneLineNaming(process, "Prefabs/Level/level_01.tmx: ", "map: width");
}
