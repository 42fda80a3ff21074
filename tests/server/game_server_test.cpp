#include <csignal>
#include <future>
#include <latch>
#include <thread>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/database.h"
#include "server/server_fixture.h"
#include "support/child_process.h"
#include "support/damaged_table.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Lifetime = ServerTest;

/// Runs the work on `count` threads that start together.
void AtOnce(int count, const std::function<void(int)>& work) {
    std::latch start(count);
    std::vector<std::future<void>> threads;
    for (int i = 0; i < count; ++i) {
        threads.push_back(std::async(std::launch::async, [&, i] {
            start.arrive_and_wait();
            work(i);
        }));
    }
    for (auto& thread : threads) thread.get();
}

/// zelvane-server on a free port, with the game's real assets.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& database) {
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string program = ProgramFolder() / "zelvane-server";
        const char* arguments[] = {program.c_str(), "--port", "0", "--db", database.c_str(), nullptr};
        const int error = posix_spawn(&id, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);

        std::string line;
        for (char byte; read(output[0], &byte, 1) == 1 && byte != '\n';) line += byte;
        close(output[0]);
        if (error != 0) throw std::runtime_error("Cannot start " + program);
        if (!line.empty()) port = std::stoi(line.substr(line.rfind(':') + 1));
    }
    ~ServerProcess() {
        if (id != 0) End(SIGKILL);
    }

    ApiClient Client() const { return {port, ProgramFolder() / "assets"}; }

    /// Returns the exit status, or -1 when the signal ended the program.
    int End(int signal) {
        kill(id, signal);
        int status = 0;
        waitpid(std::exchange(id, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t id = 0;
    int port = 0;
};

TEST_F(Lifetime, TwentyRequestsAtOnceThroughTwoServersPayOnce) {
    const server::GameServer second(Options());
    const ApiClient clients[] = {*client, ApiClient(second.Port(), assets)};
    const auto codesOfTwenty = [&](const std::string& path, const std::string& body) {
        std::vector<int> codes(20);
        AtOnce(20, [&](int i) { codes[i] = Json::parse(clients[i % 2].Post(path, body).body).at("code"); });
        std::map<int, int> counts;
        for (const int code : codes) ++counts[code];
        return counts;
    };
    using Counts = std::map<int, int>;

    EXPECT_EQ(codesOfTwenty("/player/login", R"({"deviceId":"phone"})"), (Counts{{1, 20}}));
    EXPECT_EQ(Get("/rank/get")["ranklist"].size(), 1u);
    WinAllStars(1);
    EXPECT_EQ(codesOfTwenty("/skin/buy", R"({"playerId":1,"skinId":1,"getType":3})"), (Counts{{1, 1}, {41, 19}}));
    EXPECT_EQ(codesOfTwenty("/reward/gain_reward", R"({"playerId":1,"rewardId":1})"), (Counts{{1, 1}, {4, 19}}));
    EXPECT_EQ(codesOfTwenty("/player/gold_resurrection", R"({"playerId":1})"), (Counts{{1, 20}}));
    EXPECT_EQ(Account()["gold"], 500 - 200 + 250 - 20 * 20);
}

TEST_F(Lifetime, ServersThatStartTogetherShareANewDatabase) {
    server::Options options = Options();
    options.database = folder.Path() / "new.db";
    AtOnce(4, [&](int i) {
        const server::GameServer one(options);
        const auto reply =
            ApiClient(one.Port(), assets).Post("/player/login", fmt::format(R"({{"deviceId":"{}"}})", i));
        EXPECT_EQ(Json::parse(reply.body)["code"], 1);
    });
    const server::GameServer last(options);
    EXPECT_EQ(Json::parse(ApiClient(last.Port(), assets).Get("/rank/get").body)["data"]["ranklist"].size(), 4u);
}

TEST_F(Lifetime, EveryAcknowledgedChangeSurvivesAKill) {
    gameServer.reset();
    ServerProcess first(database);
    const ApiClient doomed = first.Client();
    doomed.Post("/player/login", R"({"deviceId":"phone"})");

    // The kill comes while grants are still being sent.
    std::atomic<int> acknowledged = 0;
    std::atomic<bool> isSending = true;
    std::jthread sender([&] {
        while (acknowledged < 10'000 &&
               doomed.Post("/player/update_player", R"({"playerId":1,"gold":5000})").status == 200) {
            ++acknowledged;
        }
        isSending = false;
    });
    while (isSending && acknowledged < 20) std::this_thread::sleep_for(1ms);
    first.End(SIGKILL);
    sender.join();
    ASSERT_GE(acknowledged, 20);

    ServerProcess second(database);
    const int gold = Json::parse(second.Client().Get("/player/get/?playerId=1").body)["data"]["gold"];
    EXPECT_THAT(gold, testing::AnyOf(500 + 5000 * acknowledged, 500 + 5000 * (acknowledged + 1)));
    EXPECT_EQ(second.End(SIGTERM), 0);
}

TEST_F(Lifetime, ADatabaseThatCannotBeUsedIsOneErrorAndStaysAsItIs) {
    gameServer.reset();
    const std::filesystem::path text = folder.Path() / "letter.txt";
    const std::filesystem::path cut = folder.Path() / "cut.db";
    const std::filesystem::path foreign = folder.Path() / "recipes.db";
    WriteFile(text, "Dear diary, this is no database.");
    const std::filesystem::path iconless = folder.Path() / "iconless.db";
    const std::filesystem::path unclaimed = folder.Path() / "unclaimed.db";
    WriteFile(cut, ReadFile(database).substr(0, 1000));
    server::Database(foreign).RunScript("CREATE TABLE recipe (name)");
    std::filesystem::copy_file(database, iconless);
    server::Database(iconless).RunScript("ALTER TABLE account DROP COLUMN icon");
    std::filesystem::copy_file(database, unclaimed);
    server::Database(unclaimed).RunScript("DROP TABLE claim");
    const std::filesystem::path damaged = folder.Path() / "damaged.db";
    std::filesystem::copy_file(database, damaged);
    DamageTable(damaged, "level_record");
    server::Database(database).RunScript("PRAGMA user_version = 2");

    const std::pair<std::filesystem::path, std::string> cases[] = {
        {text, "not a database"},
        {cut, "malformed"},
        {foreign, "another program"},
        {database, "another version"},
        {iconless, "its table account lacks the column icon"},
        {unclaimed, "it lacks the table claim"},
        {damaged, "it is damaged"},
        {text / "game.db", "Not a directory"},
    };
    for (const auto& [file, reason] : cases) {
        const std::string before = ReadFile(file);
        const server::Options options{.database = file, .assets = assets};
        EXPECT_THAT([&] { server::GameServer{options}; },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file.string()), HasSubstr(reason))));
        EXPECT_TRUE(ReadFile(file) == before) << file;
    }
    EXPECT_EQ(ServerProcess(text).End(0), 1);
}

TEST_F(Lifetime, ADatabaseThatProvesDamagedWhileItRunsEndsTheServerInOneLine) {
    Login();
    gameServer.reset();
    ChildProcess running(
        fmt::format("exec '{}' --port 0 --db '{}'", (ProgramFolder() / "zelvane-server").string(), database.string()));
    running.AwaitLine("Listening on");
    const int port = std::stoi(running.Output().substr(running.Output().rfind(':') + 1));
    DamageTable(database, "level_record");

    ApiClient(port, assets).Get("/player/level/?playerId=1");
    EXPECT_EQ(running.AwaitExit(), 1);
    EXPECT_EQ(running.Output(), fmt::format("Listening on 127.0.0.1:{}\nThe database {} is damaged: database disk "
                                            "image is malformed\n",
                                            port, database.string()));
}

TEST_F(Lifetime, ATakenPortAndABrokenTableAreNamed) {
    server::Options options = Options();
    options.port = gameServer->Port();
    EXPECT_THAT([&] { server::GameServer{options}; },
                ThrowsMessage<std::runtime_error>(HasSubstr(std::to_string(options.port))));

    WriteFile(assets / "Json" / "SceneConfig.json", R"({"version":1,"datas":[{"level":"1,2","rewards":"many"}]})");
    EXPECT_THAT([&] { Restart(); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("SceneConfig.json"), HasSubstr("rewards"))));
}

}  // namespace
