/*
 * Runs game servers on SQLite files, both inside the test process and as the separate
 * zelvane-server program, and checks what they keep when requests race, processes are killed or
 * files are damaged. The fixture supplies a server, a client and a folder; tests that damage its
 * database or hand it to another process first reset that server. A child process is ready once it
 * has printed its first line, which ends in its port, and its exit status can be had only by
 * waiting for it. Sums of gold start from the 500 of a new account.
 */
#include <csignal>
#include <future>
#include <latch>
#include <thread>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/database.h"
#include "server/server_fixture.h"
#include "support/child_process.h"
#include "support/damaged_table.h"
#include "support/file_size_limit.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Lifetime = ServerTest;

/// Runs the work on `count` threads that start together.
void AtOnce(int count, const std::function<void(int)>& work) {
    // The latch holds each thread until the last has arrived, so that the calls overlap as far as
    // the scheduler allows. The index is captured by value, since the loop goes on changing it
    // while threads start.
    std::latch start(count);
    std::vector<std::future<void>> threads;
    for (int i = 0; i < count; ++i) {
        threads.push_back(std::async(std::launch::async, [&, i] {
            start.arrive_and_wait();
            work(i);
        }));
    }
    // get() waits for a thread and rethrows what its work threw, here in the test's own thread.
    // Should one throw, the destructors of the remaining futures still wait for their threads, so
    // the latch outlives its users.
    for (auto& thread : threads) thread.get();
}

/// zelvane-server on a free port, with the game's real assets.
class ServerProcess {
public:
    // Returns only when the child has printed a line or closed its output by exiting, so a caller
    // need not poll until it is ready.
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
        // The parent's copy of the write end has to go, or the read below would never see the end
        // of the pipe when the child exits without a word.
        close(output[1]);

        std::string line;
        for (char byte; read(output[0], &byte, 1) == 1 && byte != '\n';) line += byte;
        close(output[0]);
        // Checked only after both ends of the pipe are closed, because a constructor that throws
        // leaves no object whose destructor could clean up.
        if (error != 0) throw std::runtime_error("Cannot start " + program);
        if (!line.empty()) port = std::stoi(line.substr(line.rfind(':') + 1));
    }
    ~ServerProcess() {
        // After End the id is 0, which kill would take for the whole process group of the test.
        if (id != 0) End(SIGKILL);
    }

    ApiClient Client() const { return {port, ProgramFolder() / "assets"}; }

    /// Returns the exit status, or -1 when the signal ended the program.
    int End(int signal) {
        // Signal 0 delivers nothing, so End(0) merely waits for a child that exits of its own
        // accord.
        kill(id, signal);
        int status = 0;
        // Once the child is waited for, the system may give its number to another process, so the
        // id is forgotten in the same step.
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
    // Sends the same request twenty times at once and counts the replies by code: {{1, 1}, {41,
    // 19}} means that one succeeded and 19 were refused with code 41.
    const auto codesOfTwenty = [&](const std::string& path, const std::string& body) {
        std::vector<int> codes(20);
        // Even requests go to the fixture's server and odd ones to the second, ten each. The
        // vector already has its 20 elements and each thread writes only its own, so no lock is
        // needed.
        AtOnce(20, [&](int i) { codes[i] = Json::parse(clients[i % 2].Post(path, body).body).at("code"); });
        std::map<int, int> counts;
        for (const int code : codes) ++counts[code];
        return counts;
    };
    using Counts = std::map<int, int>;

    // All twenty logins race to create the account of one device: each must succeed, yet the rank
    // list may show just one player.
    EXPECT_EQ(codesOfTwenty("/player/login", R"({"deviceId":"phone"})"), (Counts{{1, 20}}));
    EXPECT_EQ(Get("/rank/get")["ranklist"].size(), 1u);
    WinAllStars(1);
    EXPECT_EQ(codesOfTwenty("/skin/buy", R"({"playerId":1,"skinId":1,"getType":3})"), (Counts{{1, 1}, {41, 19}}));
    EXPECT_EQ(codesOfTwenty("/reward/gain_reward", R"({"playerId":1,"rewardId":1})"), (Counts{{1, 1}, {4, 19}}));
    EXPECT_EQ(codesOfTwenty("/player/gold_resurrection", R"({"playerId":1})"), (Counts{{1, 20}}));
    // Skin 1 costs 200 and reward 1 pays 250, each once, while all 20 resurrections cost 20 each:
    // 500 - 200 + 250 - 400 = 150.
    EXPECT_EQ(Account()["gold"], 500 - 200 + 250 - 20 * 20);
}

TEST_F(Lifetime, ServersThatStartTogetherShareANewDatabase) {
    server::Options options = Options();
    options.database = folder.Path() / "new.db";
    WriteFile(options.database, "");  // As SQLite leaves it until its first write, and a kill before that.
    AtOnce(4, [&](int i) {
        const server::GameServer one(options);
        const auto reply =
            ApiClient(one.Port(), assets).Post("/player/login", fmt::format(R"({{"deviceId":"{}"}})", i));
        EXPECT_EQ(Json::parse(reply.body)["code"], 1);
    });
    // Each thread's server is gone by now. This one must find the accounts of all four devices,
    // "0" to "3", which it would not if one start had undone what another had stored.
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
    // Cleared when the sender stops, so that the wait below also ends if the server fails before
    // the twentieth grant.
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
    // The count is final only after the join, since a reply that arrived before the kill may be
    // counted after it.
    sender.join();
    ASSERT_GE(acknowledged, 20);

    ServerProcess second(database);
    const int gold = Json::parse(second.Client().Get("/player/get/?playerId=1").body)["data"]["gold"];
    // The kill can fall between the commit of a grant and its reply, so one more than the
    // acknowledged ones may be stored. With 25 acknowledged, the gold is 125500 or 130500.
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
    // SQLite's pages are at least 512 bytes long and a power of two, so 1000 bytes never end on a
    // page boundary.
    WriteFile(cut, ReadFile(database).substr(0, 1000));
    server::Database(foreign).RunScript("CREATE TABLE recipe (name)");
    std::filesystem::copy_file(database, iconless);
    server::Database(iconless).RunScript("ALTER TABLE account DROP COLUMN icon");
    std::filesystem::copy_file(database, unclaimed);
    server::Database(unclaimed).RunScript("DROP TABLE claim");
    const std::filesystem::path damaged = folder.Path() / "damaged.db";
    std::filesystem::copy_file(database, damaged);
    DamageTable(damaged, "level_record");
    // What SQLite would read of a lost tail is zeros, which its checks take for empty space.
    const auto shortBy = [&](std::uintmax_t bytes) {
        // Cutting 1 or 99 bytes leaves a part of a page at the end. Cutting a whole page leaves a
        // file of even length, where only the header's count tells of the loss: 11 pages are
        // there, say, and the header names 12.
        const std::filesystem::path file = folder.Path() / fmt::format("short-by-{}.db", bytes);
        std::filesystem::copy_file(database, file);
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - bytes);
        return file;
    };
    // Opening a pipe for reading waits for a writer; writing one fails every call that writes.
    const auto pipedBeside = [&](const std::string& suffix) {
        // For "-wal" the database is piped-wal.db and the pipe piped-wal.db-wal, the name under
        // which SQLite looks for the log.
        const std::filesystem::path file = folder.Path() / fmt::format("piped{}.db", suffix);
        std::filesystem::copy_file(database, file);
        mkfifo((file.string() + suffix).c_str(), 0600);
        return std::pair{file, file.string() + suffix + " is not a regular file"};
    };
    // The connection lives only inside the lambda, so it is closed before the file is copied and
    // shortened below.
    const auto [page, pages] = [&] {
        server::Database whole(database);
        server::Rows size = whole.Query("SELECT page_size, page_count FROM pragma_page_size, pragma_page_count");
        size.Next();
        return std::pair{size.Int(0), size.Int(1)};
    }();
    const std::filesystem::path shortByOne = shortBy(1);
    const std::filesystem::path shortBy99 = shortBy(99);
    const std::filesystem::path shortByAPage = shortBy(page);
    const auto pipes = {pipedBeside("-wal"), pipedBeside("-journal"), pipedBeside("-shm")};
    // Comes after all the copies, which would otherwise carry this version too and could be
    // refused for it instead of for their own defect.
    server::Database(database).RunScript("PRAGMA user_version = 2");

    std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {text, "not a database"},
        {cut, "it is damaged: it ends inside a page"},
        {foreign, "another program"},
        {database, "another version"},
        {iconless, "its table account lacks the column icon"},
        {unclaimed, "it lacks the table claim"},
        {damaged, "it is damaged"},
        {shortByOne, "it is damaged: it ends inside a page"},
        {shortBy99, "it is damaged: it ends inside a page"},
        {shortByAPage, fmt::format("it is damaged: it holds {} of its {} pages", pages - 1, pages)},
        {text / "game.db", "Not a directory"},
    };
    cases.insert(cases.end(), pipes.begin(), pipes.end());
    for (const auto& [file, reason] : cases) {
        const std::string before = ReadFile(file);
        const server::Options options{.database = file, .assets = assets};
        // The braces matter: with parentheses the statement would declare a variable named options
        // instead of starting a server with them.
        EXPECT_THAT([&] { server::GameServer{options}; },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file.string()), HasSubstr(reason))));
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files. For
        // the path below letter.txt, which cannot be opened, both reads give an empty string.
        EXPECT_TRUE(ReadFile(file) == before) << file;
    }
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        // A refusal must leave the pipe in place too, neither deleted nor replaced by a regular
        // file.
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / fmt::format("piped{0}.db{0}", suffix))) << suffix;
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
    // The damage has to wait until the server listens, because a start on a damaged table is
    // refused, as the test above shows.
    DamageTable(database, "level_record");

    // The request makes the running server read the damaged table. Its reply is ignored, as what
    // counts is the exit and the output.
    ApiClient(port, assets).Get("/player/level/?playerId=1");
    EXPECT_EQ(running.AwaitExit(), 1);
    EXPECT_EQ(running.Output(), fmt::format("Listening on 127.0.0.1:{}\nThe database {} is damaged: database disk "
                                            "image is malformed\n",
                                            port, database.string()));
}

// A server that is killed while it copies its log into the file leaves a header that counts pages which only the log
// holds yet.
TEST_F(Lifetime, AFileWhoseLastPagesAreStillInItsLogIsWhole) {
    Login();
    gameServer.reset();
    const std::filesystem::path killed = folder.Path() / "killed.db";
    int pageSize = 0;
    {
        server::Database running(database);
        running.UseWriteAheadLog();
        // Without automatic checkpoints the changes stay in the log until the copies are made.
        // Each of the 20 bodies is 4000 characters long, about 80000 bytes together, so the
        // database has to grow by several pages.
        running.RunScript(
            "PRAGMA wal_autocheckpoint = 0; UPDATE account SET gold = 777;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
            "INSERT INTO report (received, kind, body) SELECT i, 'ballast', hex(zeroblob(2000)) FROM n");
        // Both files are copied before the checkpoint: the old, short database and the log that
        // holds its new pages.
        std::filesystem::copy_file(database, killed);
        std::filesystem::copy_file(database.string() + "-wal", killed.string() + "-wal");
        running.RunScript("PRAGMA wal_checkpoint(TRUNCATE)");
        server::Rows page = running.Query("PRAGMA page_size");
        page.Next();
        pageSize = page.Int(0);
    }
    // The checkpoint writes the first page first, and with it the header's count of pages.
    const std::string whole = ReadFile(database);
    // Opening for both reading and writing keeps the rest of the file, where writing alone would
    // empty it. Only the first page is replaced.
    std::fstream(killed, std::ios::in | std::ios::out | std::ios::binary).write(whole.data(), pageSize);
    // Makes sure that the copy really is shorter than its new header says; otherwise the test
    // would prove nothing.
    ASSERT_LT(std::filesystem::file_size(killed), whole.size());

    server::Options options = Options();
    options.database = killed;
    const server::GameServer restarted(options);
    EXPECT_EQ(Json::parse(ApiClient(restarted.Port(), assets).Get("/player/get/?playerId=1").body)["data"]["gold"],
              777);
}

// A limit on the size of files fails a write as a failing disk would. The reply is lost either way, so the server
// goes no further than its last acknowledged change.
TEST_F(Lifetime, AWriteThatTheDiskFailsEndsTheServerInOneLineAndKeepsWhatItAcknowledged) {
    gameServer.reset();
    ChildProcess running(fmt::format("exec {} '{}' --port 0 --db '{}'", kWritesFailPastTheLimit,
                                     (ProgramFolder() / "zelvane-server").string(), database.string()));
    running.AwaitLine("Listening on");
    const int port = std::stoi(running.Output().substr(running.Output().rfind(':') + 1));
    const ApiClient doomed(port, ProgramFolder() / "assets");
    doomed.Post("/player/login", R"({"deviceId":"phone"})");
    ASSERT_EQ(Json::parse(doomed.Post("/player/update_player", R"({"playerId":1,"gold":5000})").body)["code"], 1);

    // The write-ahead log grows only at its end, so its next frame lies past the limit.
    LimitFileSize(running.Id(), std::filesystem::file_size(database.string() + "-wal"));
    EXPECT_EQ(Json::parse(doomed.Post("/player/update_player", R"({"playerId":1,"gold":5000})").body)["code"], 5);
    EXPECT_EQ(running.AwaitExit(), 1);
    EXPECT_EQ(running.Output(),
              fmt::format("Listening on 127.0.0.1:{}\nThe database {} cannot be used: disk I/O error\n", port,
                          database.string()));

    ServerProcess next(database);
    // Only the acknowledged grant counts: 500 + 5000 = 5500, without the one that was answered
    // with code 5.
    EXPECT_EQ(Json::parse(next.Client().Get("/player/get/?playerId=1").body)["data"]["gold"], 500 + 5000);
    EXPECT_EQ(next.End(SIGTERM), 0);
}

TEST_F(Lifetime, ATakenPortAndABrokenTableAreNamed) {
    server::Options options = Options();
    // The fixture's server is still running and holds this port.
    options.port = gameServer->Port();
    EXPECT_THAT([&] { server::GameServer{options}; },
                ThrowsMessage<std::runtime_error>(HasSubstr(std::to_string(options.port))));

    // Replaces the fixture's valid table, whose rewards are lists of numbers such as "3, 3".
    // Restart then has to fail with a message that names both the file and the column.
    WriteFile(assets / "Json" / "SceneConfig.json", R"({"version":1,"datas":[{"level":"1,2","rewards":"many"}]})");
    EXPECT_THAT([&] { Restart(); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("SceneConfig.json"), HasSubstr("rewards"))));
}

}  // namespace
