// Fifty times SIGKILL for the real executable. A moment is a line of its log and a random delay after it.

#include <csignal>
#include <future>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include "endurance/desktop.h"
#include "engine/core/files.h"
#include "server/database.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

class Killed : public testing::Test {
protected:
    int Below(int bound) { return int(chance() % bound); }

    void KillWithin(GameProcess& game, Clock::duration span) {
        std::this_thread::sleep_for(span * Below(1000) / 1000);
        EXPECT_EQ(game.End(SIGKILL), ChildProcess::kKilled) << game.Output();
    }

    /// It reaches the login screen without a complaint, which an unreadable file would be, on a sound database.
    static void ExpectSoundStart(GameProcess& game, const fs::path& folder) {
        game.AwaitLoginScreen();
        EXPECT_THAT(game.Complaints(), testing::IsEmpty());
        server::Database database(folder / "server.db");
        server::Rows verdict = database.Query("PRAGMA integrity_check");
        EXPECT_TRUE(verdict.Next() && verdict.Text(0) == "ok");
    }

    std::mt19937 chance{9};
    const TempFolder data;
};

}  // namespace

TEST_F(Killed, DuringItsFirstStartItStartsTheNextTime) {
    constexpr int kKills = 16;
    // Most files are made before the first request, so that is the stretch to aim at.
    const auto begun = Clock::now();
    GameProcess(data.Path()).AwaitLine("version:");
    const Clock::duration startUp = Clock::now() - begun;

    for (int kill = 0; kill < kKills; ++kill) {
        const TempFolder fresh;
        GameProcess game(fresh.Path());
        // Loading the program takes a good part of that time and touches nothing.
        while (fs::is_empty(fresh.Path()) && !game.NextLine("zelvane:", 1ms)) continue;
        KillWithin(game, kill % 2 == 0 ? startUp : startUp / 8);
        const auto device = Files::Read(fresh.Path() / "device-id");

        GameProcess next(fresh.Path());
        ExpectSoundStart(next, fresh.Path());
        EXPECT_TRUE(!device || device == Files::Read(next.DataFile("device-id")));
    }
}

TEST_F(Killed, WhileItRefreshesItsTablesNoneIsLeftHalfWritten) {
    constexpr int kKills = 16;
    const fs::path cache = data.Path() / "WebCache/Json";
    const std::string tables[] = {"StrConfig",   "ClearanceConfig", "CharacterConfig", "LevelConfig",
                                  "SceneConfig", "RewardConfig",    "SystemConfig",    "GuideConfig"};
    const std::string outdated = R"({"version": "0", "datas": []})";
    const auto read = [&](const std::string& table) { return Files::Read(cache / (table + ".json")).value_or(""); };
    const auto outdateAll = [&] {
        for (const std::string& table : tables) Files::Write(cache / (table + ".json"), outdated);
    };

    outdateAll();
    GameProcess(data.Path()).AwaitLoginScreen();
    std::map<std::string, std::string> current;
    for (const std::string& table : tables) ASSERT_NE(current[table] = read(table), outdated);

    // Each start goes on where the last was killed, and is killed at one of the next tables.
    const auto isOutdated = [&](const std::string& table) { return read(table) == outdated; };
    for (int kill = 0; kill < kKills; ++kill) {
        if (std::ranges::none_of(tables, isOutdated)) outdateAll();
        const std::string* next = std::ranges::find_if(tables, isOutdated);
        GameProcess game(data.Path());
        game.AwaitLine("/res/" + *std::min(next + Below(3), std::end(tables) - 1));
        KillWithin(game, 5ms);
        EXPECT_THAT(game.Complaints(), testing::IsEmpty());
        for (const std::string& table : tables) EXPECT_THAT(read(table), testing::AnyOf(outdated, current[table]));
    }

    GameProcess last(data.Path());
    ExpectSoundStart(last, data.Path());
    for (const std::string& table : tables) EXPECT_EQ(read(table), current[table]);
}

// Playing up to a settlement takes many seconds, so most of these are sent straight to the game's server.
TEST_F(Killed, WhileItsServerSettlesLevelsNoAcknowledgedStarIsLost) {
    constexpr int kKills = 15;
    constexpr int kLevelsPerKill = 4;
    std::map<int, int> acknowledged;
    for (int kill = 0; kill <= kKills; ++kill) {
        GameProcess game(data.Path());
        ExpectSoundStart(game, data.Path());
        const Guest guest(game);
        for (const auto& [level, stars] : acknowledged) EXPECT_GE(guest.StarsOf(level), stars) << level;
        if (kill == kKills) break;

        // Each settlement adds a star, from the level after the last one won on. The first ones tell how long one
        // takes.
        const auto settle = [&, first = acknowledged.empty() ? 1 : acknowledged.rbegin()->first + 1](int step) {
            const int level = first + step / 3 % kLevelsPerKill;
            const int stars = step % 3 + 1;
            return guest.Settle(level, stars) && (acknowledged[level] = std::max(acknowledged[level], stars));
        };
        const auto begun = Clock::now();
        ASSERT_TRUE(settle(0) && settle(1));
        const Clock::duration forTwo = Clock::now() - begun;
        const auto stream = std::async(std::launch::async, [&] {
            for (int step = 2; settle(step); ++step) continue;
        });
        KillWithin(game, 4 * forTwo);
    }
}

TEST_F(Killed, AsAWonLevelIsSettledItKeepsWhatWasAcknowledged) {
    const Desktop desktop;
    for (const char* moment : {"Opening UISettlementView", "/player/settle", "结算成功"}) {
        SCOPED_TRACE(moment);
        const TempFolder folder;
        GameProcess game(folder.Path(), desktop.Window());
        desktop.PlayAsNewPlayer(game);
        if (game.Output().find(moment) == std::string::npos) game.AwaitLine(moment);
        KillWithin(game, 5ms);

        GameProcess next(folder.Path());
        ExpectSoundStart(next, folder.Path());
        const bool acknowledged = game.Output().find("结算成功") != std::string::npos;
        EXPECT_GE(Guest(next).StarsOf(1), acknowledged ? 1 : 0);
        EXPECT_THAT(Files::Read(folder.Path() / "preferences.json").value_or(""), testing::HasSubstr("GuideSwitch1"));
    }
}
