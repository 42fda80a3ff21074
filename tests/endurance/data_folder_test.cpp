#include <csignal>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "endurance/game_process.h"
#include "engine/core/files.h"
#include "server/database.h"
#include "support/damaged_table.h"
#include "support/file_size_limit.h"
#include "support/nested.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Root heeds permissions only once it has given up its rights to override them.
const ProcessOptions kOrdinaryUser{.wrapper = geteuid() == 0 ? "setpriv --inh-caps=-all --bounding-set=-all" : ""};

void ExpectRefusal(GameProcess& game, const fs::path& folder, const std::string& reason) {
    EXPECT_EQ(game.AwaitExit(), 1);
    EXPECT_THAT(game.Output(), testing::AllOf(HasSubstr(folder.string()), HasSubstr(reason)));
    EXPECT_EQ(std::ranges::count(game.Output(), '\n'), 1) << game.Output();
}

/// What stands at that name, without following a link: its type, and where it leads.
std::pair<fs::file_type, fs::path> EntryAt(const fs::path& path) {
    const fs::file_type type = fs::symlink_status(path).type();
    return {type, type == fs::file_type::symlink ? fs::read_symlink(path) : fs::path()};
}

/// A data file as the game would write it, with that content, or a link to a file that never ends, or a pipe that
/// nobody writes to: the last two can hold a reader up for ever.
void Put(const fs::path& file, fs::file_type type, const std::string& content = "") {
    if (type == fs::file_type::symlink) {
        fs::create_symlink("/dev/zero", file);
    } else if (type == fs::file_type::fifo) {
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file;
    } else {
        Files::Write(file, content);
    }
}

/// What `Put` of that type has made.
std::pair<fs::file_type, fs::path> Made(fs::file_type type) {
    return {type, type == fs::file_type::symlink ? fs::path("/dev/zero") : fs::path()};
}

void ChangeTheDatabase(const fs::path& folder, server::Sql sql) {
    server::Database(folder / "server.db").RunScript(sql);
}

void CutTheDatabase(const fs::path& folder, std::uintmax_t bytes) {
    fs::resize_file(folder / "server.db", fs::file_size(folder / "server.db") - bytes);
}

/// Opening a pipe for reading waits for a writer; writing into one fails.
void PipeBesideTheDatabase(const fs::path& folder, std::string_view suffix) {
    Put(folder / fmt::format("server.db{}", suffix), fs::file_type::fifo);
}

/// A data folder on a small disk that only the game sees.
class SmallDisk : public testing::Test {
protected:
    void SetUp() override {
        ChildProcess trial(fmt::format("exec {} true", Of(4).wrapper));
        if (trial.AwaitExit() != 0) GTEST_SKIP() << "This machine lets a test mount no disk: " << trial.Output();
    }

    ProcessOptions Of(int kilobytes) const {
        return {.wrapper = fmt::format(R"(unshare -rm sh -c 'mount -t tmpfs -o size={}k disk "$0" && exec "$@"' '{}')",
                                       kilobytes, data.Path().string())};
    }

    const TempFolder data;
};

}  // namespace

TEST(DataFolder, OneThatIsReadOnlyOrHoldsAReadOnlyDatabaseIsRefusedInOneLine) {
    const TempFolder data;
    GameProcess(data.Path()).AwaitLoginScreen();

    for (const auto& [path, reason] :
         {std::pair{data.Path(), "Permission denied"}, {data.Path() / "server.db", "read-only"}}) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        GameProcess game(data.Path(), kOrdinaryUser);
        ExpectRefusal(game, data.Path(), reason);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(SmallDisk, AFullOneIsRefusedInOneLine) {
    GameProcess game(data.Path(), Of(64));
    ExpectRefusal(game, data.Path(), "No space left on device");
}

TEST_F(SmallDisk, OneThatFillsDuringPlayAcknowledgesNothingAndLosesNothing) {
    constexpr int kKilobytes = 2048;
    GameProcess game(data.Path(), Of(kKilobytes));
    game.AwaitLoginScreen();
    const Guest guest(game);
    ASSERT_TRUE(guest.Settle(1, 2));

    const fs::path filler = game.DataFile("filler");
    std::ofstream(filler) << std::string(kKilobytes * 1024, 'x');
    EXPECT_FALSE(guest.Settle(2, 3));
    EXPECT_THAT(game.AwaitLine("/player/settle failed"), HasSubstr("disk is full"));

    fs::remove(filler);
    EXPECT_EQ(guest.StarsOf(1), 2);
    EXPECT_EQ(guest.StarsOf(2), 0);
    EXPECT_TRUE(guest.Settle(2, 3));
    EXPECT_EQ(game.End(SIGTERM), 0);
}

// Each copy would draw a device id of its own, and write its own settings over the other's.
TEST(DataFolder, OfTwoCopiesThatStartAtOnceOnePlaysAndItsProgressIsKept) {
    const TempFolder data;
    GameProcess one(data.Path());
    GameProcess other(data.Path());
    const bool oneWon = one.NextLine("Opening UILogInView", ChildProcess::kPatience).has_value();
    GameProcess& playing = oneWon ? one : other;
    if (!oneWon) other.AwaitLoginScreen();
    ExpectRefusal(oneWon ? other : one, data.Path(), "another copy");

    EXPECT_TRUE(Guest(playing).Settle(1, 3));
    EXPECT_EQ(playing.End(SIGTERM), 0);
    EXPECT_THAT(playing.Complaints(), IsEmpty());

    GameProcess next(data.Path());
    next.AwaitLoginScreen();
    EXPECT_EQ(Guest(next).StarsOf(1), 3);
}

// Else the game would send an empty device id, or ask a database without that part, at every login for ever.
TEST(DataFolder, OneWhoseDeviceIdCannotBeReadOrWhoseDatabaseLacksAPartOrIsDamagedIsRefusedInOneLine) {
    const TempFolder played;
    GameProcess first(played.Path());
    first.AwaitLoginScreen();
    ASSERT_EQ(first.End(SIGTERM), 0);

    const struct {
        void (*damage)(const fs::path& folder);
        ProcessOptions options;
        const char* reason;
    } cases[] = {
        {[](const fs::path& folder) {
             fs::remove(folder / "device-id");
             fs::create_directory(folder / "device-id");
         },
         {},
         "device-id, which names the player's account: it is a folder"},
        {[](const fs::path& folder) { fs::permissions(folder / "device-id", fs::perms::none); }, kOrdinaryUser,
         "device-id, which names the player's account"},
        {[](const fs::path& folder) {
             fs::remove(folder / "device-id");
             fs::create_symlink(folder / "gone", folder / "device-id");
         },
         {},
         "device-id, which names the player's account: it is a link to nothing"},
        {[](const fs::path& folder) {
             fs::remove(folder / "device-id");
             Put(folder / "device-id", fs::file_type::fifo);
         },
         {},
         "device-id, which names the player's account: it is no file that can be read"},
        // Sparse, so that it takes no room on the disk; read whole, it ran the memory out.
        {[](const fs::path& folder) { fs::resize_file(folder / "device-id", std::uintmax_t(6) << 30); },
         {},
         "device-id, which names the player's account: it is longer than any device id"},
        {[](const fs::path& folder) { ChangeTheDatabase(folder, "ALTER TABLE account DROP COLUMN icon"); },
         {},
         "its table account lacks the column icon"},
        {[](const fs::path& folder) { ChangeTheDatabase(folder, "DROP TABLE claim"); }, {}, "it lacks the table claim"},
        {[](const fs::path& folder) { DamageTable(folder / "server.db", "level_record"); }, {}, "it is damaged"},
        {[](const fs::path& folder) { CutTheDatabase(folder, 99); }, {}, "it is damaged: it ends inside a page"},
        {[](const fs::path& folder) { PipeBesideTheDatabase(folder, "-wal"); },
         {},
         "server.db-wal is not a regular file"},
        {[](const fs::path& folder) { PipeBesideTheDatabase(folder, "-journal"); },
         {},
         "server.db-journal is not a regular file"},
    };
    for (const auto& [damage, options, reason] : cases) {
        SCOPED_TRACE(reason);
        const TempFolder data;
        fs::copy(played.Path(), data.Path(), fs::copy_options::recursive);
        damage(data.Path());
        const auto deviceId = EntryAt(data.Path() / "device-id");
        const std::optional<std::string> database = Files::Read(data.Path() / "server.db");
        GameProcess game(data.Path(), options);
        ExpectRefusal(game, data.Path(), reason);
        EXPECT_EQ(EntryAt(data.Path() / "device-id"), deviceId);
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.Path() / "device-id.damaged")));
        EXPECT_TRUE(Files::Read(data.Path() / "server.db") == database);
    }
}

// Else the login would be sent again every three seconds for ever, behind the spinner.
TEST(DataFolder, ADatabaseThatProvesDamagedWhileThePlayerWaitsEndsTheGameInOneLine) {
    const TempFolder data;
    GameProcess first(data.Path());
    first.AwaitLoginScreen();
    ASSERT_EQ(first.End(SIGTERM), 0);

    GameProcess game(data.Path());
    game.AwaitLoginScreen();
    DamageTable(game.DataFile("server.db"), "level_record");
    ApiClient(game.ServerPort(), ProgramFolder() / "assets").Post("/player/login", R"({"deviceId":"phone"})");
    EXPECT_EQ(game.AwaitExit(), 1);
    std::vector<std::string> ends;
    std::istringstream log(game.Output());
    for (std::string line; std::getline(log, line);) {
        if (!line.starts_with("[")) ends.push_back(line);
    }
    EXPECT_THAT(ends, ElementsAre(AllOf(HasSubstr((data.Path() / "server.db").string()), HasSubstr("damaged"))));
}

// Else the game would play on and keep nothing of it, without a word. A limit on the size of files fails a write as a
// failing disk would; the game's output, which the test reads from a file, stays far below it.
TEST(DataFolder, AWriteThatTheDiskFailsEndsTheGameInOneLineAndKeepsTheProgressBeforeIt) {
    const TempFolder data;
    {
        GameProcess game(data.Path(), {.wrapper = kWritesFailPastTheLimit});
        game.AwaitLoginScreen();
        const Guest guest(game);
        ASSERT_TRUE(guest.Settle(1, 2));

        // The database's write-ahead log grows only at its end, so its next frame lies past the limit.
        LimitFileSize(game.Id(), fs::file_size(game.DataFile("server.db-wal")));
        EXPECT_FALSE(guest.Settle(2, 3));
        EXPECT_EQ(game.AwaitExit(), 1);
        std::vector<std::string> ends;
        std::istringstream log(game.Output());
        for (std::string line; std::getline(log, line);) {
            if (!line.starts_with("[")) ends.push_back(line);
        }
        EXPECT_THAT(ends, ElementsAre(fmt::format("zelvane: The database {} cannot be used: disk I/O error",
                                                  (data.Path() / "server.db").string())));
    }

    GameProcess game(data.Path());
    game.AwaitLoginScreen();
    const Guest guest(game);
    EXPECT_EQ(guest.StarsOf(1), 2);
    EXPECT_EQ(guest.StarsOf(2), 0);
    EXPECT_EQ(game.End(SIGTERM), 0);
}

TEST(DataFolder, ADamagedDeviceIdIsSetAsideInOneLineSoThatItsProgressCanBeFound) {
    const TempFolder data;
    std::string id;
    {
        GameProcess game(data.Path());
        game.AwaitLoginScreen();
        ASSERT_TRUE(Guest(game).Settle(1, 3));
        ASSERT_EQ(game.End(SIGTERM), 0);
        id = Files::Read(data.Path() / "device-id").value();
    }

    const std::string damaged = "\x01" + id;
    Files::Write(data.Path() / "device-id", damaged);
    {
        GameProcess game(data.Path());
        game.AwaitLoginScreen();
        const fs::path aside = data.Path() / "device-id.damaged";
        EXPECT_THAT(game.Complaints(), ElementsAre(AllOf(HasSubstr("held no device id"), HasSubstr(aside.string()))));
        EXPECT_EQ(Files::Read(aside), damaged);
        EXPECT_EQ(Guest(game).StarsOf(1), 0);
        EXPECT_NE(Files::Read(data.Path() / "device-id"), id);
        EXPECT_EQ(game.End(SIGTERM), 0);
    }

    // Whoever mends the old id finds the old account.
    Files::Write(data.Path() / "device-id", id);
    GameProcess game(data.Path());
    game.AwaitLoginScreen();
    EXPECT_EQ(Guest(game).StarsOf(1), 3);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

// Saving deep ones would exhaust the stack at every quit, or write gigabytes; reading one that never ends would exhaust
// the memory; opening a pipe held the start up before the window showed anything.
TEST(DataFolder, SettingsThatNestTooDeeplyOrAreTooLargeAreSetAsideLikeUnreadableOnes) {
    const std::string start = R"({"musicswitch": "False", "extra": )";
    const struct {
        const char* story;
        std::string content;
        fs::file_type type = fs::file_type::regular;
    } cases[] = {
        {"deeper than the stack", start + Nested(100000, "[", "]") + "}"},
        {"deeper than settings", start + Nested(20000, "[", "]") + "}"},
        {"far longer than settings", start + '"' + std::string(2 << 20, 'x') + "\"}"},
        {"never ending", "", fs::file_type::symlink},
        {"a pipe", "", fs::file_type::fifo},
    };
    for (const auto& [story, content, type] : cases) {
        SCOPED_TRACE(story);
        const TempFolder data;
        const fs::path file = data.Path() / "preferences.json";
        const fs::path aside = file.string() + ".unreadable";
        Put(file, type, content);

        GameProcess game(data.Path());
        game.AwaitLoginScreen();
        EXPECT_EQ(game.End(SIGTERM), 0);
        EXPECT_THAT(game.Complaints(),
                    ElementsAre(AllOf(HasSubstr("settings cannot be read"), HasSubstr(aside.string()))));
        if (type != fs::file_type::regular) {
            EXPECT_EQ(EntryAt(aside), Made(type));
        } else {
            // Neither text is quoted, should it differ.
            EXPECT_TRUE(Files::Read(aside) == content);
        }
        const std::string kept = Files::Read(file).value_or("");
        ASSERT_LT(kept.size(), 1000u);
        EXPECT_THAT(kept, AllOf(HasSubstr(R"("musicswitch": "True")"), testing::Not(HasSubstr("extra"))));
    }
}

namespace {

/// A table of that many copies of the packaged skins, each with an id of its own.
std::string Skins(const std::string& packaged, int count) {
    const std::size_t first = packaged.find("{\"id\"");
    const std::string row = packaged.substr(first, packaged.find('}', first) + 1 - first);
    std::string rows;
    rows.reserve(count * (row.size() + 8));
    for (int id = 1; id <= count; ++id) {
        rows += id > 1 ? ",\n" : "";
        rows += fmt::format(R"({{"id": {}{})", id, row.substr(row.find(',')));
    }
    return fmt::format(R"({{"version": "1", "datas": [{}]}})", rows);
}

/// The packaged skins, with the first one's model at another place.
std::string SkinAt(std::string packaged, std::string_view model) {
    const std::size_t value = packaged.find(R"("res": ")") + 8;
    return packaged.replace(value, packaged.find('"', value) - value, model);
}

/// Far longer than an orderly quit takes, even with sanitizers on a busy machine, and far shorter than a loading step
/// that holds one up.
constexpr ChildProcess::Seconds kQuitPatience{10};

}  // namespace

// 300,000 skins held the loading screen at full processor for over a minute, grew past 1.4 GB and kept a SIGTERM
// waiting all the while; 3,000 made as many shop cards, at the start; a file that never ends was read until the memory
// ran out; opening a pipe left the spinner turning for ever; a model that was another table's file ended every start.
TEST(DataFolder, ACachedTableThatTheGameCannotUseGivesWayToThePackagedOneAndHoldsUpNoQuit) {
    const std::string packaged = Files::Read(ProgramFolder() / "assets/Json/CharacterConfig.json").value();
    const struct {
        const char* story;
        std::string content;
        fs::file_type type = fs::file_type::regular;
    } cases[] = {
        {"300,000 skins", Skins(packaged, 300000)},
        {"3,000 skins", Skins(packaged, 3000)},
        {"never ending", "", fs::file_type::symlink},
        {"a pipe", "", fs::file_type::fifo},
        {"a model that is a path", SkinAt(packaged, "../../Json/StrConfig")},
    };
    for (const auto& [story, content, type] : cases) {
        SCOPED_TRACE(story);
        const TempFolder data;
        const fs::path cached = data.Path() / "WebCache/Json/CharacterConfig.json";
        const auto damage = [&] {
            fs::remove(cached);
            Put(cached, type, content);
        };
        fs::create_directories(cached.parent_path());

        damage();
        GameProcess stopped(data.Path());
        // The last table to be refreshed has come, and the tables are about to be loaded: a quit within the next second
        // comes while they load, or on the login screen, and either way is answered.
        stopped.AwaitLine("TurnTableConfig::");
        stopped.NextLine("Opening UILogInView", 1s);
        EXPECT_EQ(stopped.End(SIGTERM, kQuitPatience), 0);

        damage();
        GameProcess game(data.Path());
        game.AwaitLoginScreen();
        EXPECT_THAT(game.Complaints(), AllOf(testing::Not(IsEmpty()), testing::Each(HasSubstr(cached.string()))));
        EXPECT_TRUE(Files::Read(cached, packaged.size() + 1) == packaged + '\n');
        EXPECT_EQ(game.End(SIGTERM), 0);
    }
}
