#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/rules.h"
#include "server/server_fixture.h"
#include "support/child_process.h"
#include "support/sanitized.h"

namespace {

using testing::AllOf;
using testing::Gt;
using testing::HasSubstr;
using testing::Lt;

using Lifetime = ServerTest;

/// A TCP client that says nothing.
class SilentClient {
public:
    SilentClient(const char* host, int port) {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr(host)}};
        isConnected = connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentClient() { close(handle); }

    bool Send(std::string_view text) const {
        return send(handle, text.data(), text.size(), MSG_NOSIGNAL) == std::ssize(text);
    }
    /// Whether the server answers or hangs up within the time.
    bool HearsWithin(std::chrono::milliseconds time) const {
        pollfd watched{.fd = handle, .events = POLLIN, .revents = 0};
        return poll(&watched, 1, static_cast<int>(time.count())) == 1;
    }
    /// Whether the server hangs up within the time.
    bool IsHungUpOnWithin(std::chrono::milliseconds time) const {
        pollfd watched{.fd = handle, .events = POLLIN, .revents = 0};
        char byte = 0;
        return poll(&watched, 1, static_cast<int>(time.count())) == 1 && read(handle, &byte, 1) == 0;
    }

    /// All that arrives until the server hangs up.
    std::string Listen() const {
        std::string heard;
        for (char byte; read(handle, &byte, 1) == 1;) heard += byte;
        return heard;
    }

    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    bool isConnected;
};

/// The processor time that a process has spent so far, in both user and system mode.
std::chrono::milliseconds ProcessorTime(pid_t id) {
    std::ifstream stat(fmt::format("/proc/{}/stat", id));
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    // The fields after the program's name, which is in brackets and may hold spaces, begin with the third; the times
    // are the 14th and 15th, in clock ticks.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

/// Lets a process open `count` handles more than it has open now, and no more: its limit is set just above the
/// numbers that they would take, whatever other handles it was given when it started.
void AllowHandles(pid_t id, int count) {
    std::set<int> open;
    for (const auto& entry : std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", id))) {
        open.insert(std::stoi(entry.path().filename()));
    }
    int end = 0;
    for (int found = 0; found < count || open.contains(end); ++end) found += open.contains(end) ? 0 : 1;
    rlimit limit{};
    if (prlimit(id, RLIMIT_NOFILE, nullptr, &limit) != 0) throw std::runtime_error("no handle limit");
    limit.rlim_cur = static_cast<rlim_t>(end);
    if (prlimit(id, RLIMIT_NOFILE, &limit, nullptr) != 0) throw std::runtime_error("cannot limit the handles");
}

/// A client that announces a large body and then sends it a byte every tenth of a second, until the server answers or
/// hangs up, or for eight seconds at most.
class TricklingClient {
public:
    static constexpr std::chrono::seconds kSending{8};

    explicit TricklingClient(int port) : connection("127.0.0.1", port) {
        const auto connected = std::chrono::steady_clock::now();
        connection.Send("POST /api/adv/hp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n");
        cut = std::async(std::launch::async, [this, connected] {
            while (std::chrono::steady_clock::now() < connected + kSending && connection.Send("x") &&
                   !connection.HearsWithin(100ms)) {
            }
            return std::chrono::steady_clock::now() - connected;
        });
    }

    /// How many milliseconds after its connect the server cut it short, or the client stopped sending.
    long CutAfter() { return std::chrono::duration_cast<std::chrono::milliseconds>(cut.get()).count(); }

private:
    const SilentClient connection;
    std::future<std::chrono::steady_clock::duration> cut;
};

// More clients than workers trickle their requests in for far longer than a request is given to arrive. Each is cut
// short at that deadline, which counts from its accept, whatever it still sends; one that counted from the last byte
// would let each go on for all the eight seconds. The login that comes meanwhile is answered at once.
TEST_F(Lifetime, ClientsThatTrickleTheirRequestsCannotStarveTheOthers) {
    std::vector<std::unique_ptr<TricklingClient>> slow;
    for (int i = 0; i < 16; ++i) slow.push_back(std::make_unique<TricklingClient>(gameServer->Port()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Login()["id"], 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    for (int i = 0; i < std::ssize(slow); ++i) {
        EXPECT_THAT(slow[i]->CutAfter(), AllOf(Gt(1500), Lt(4000))) << i;
    }
}

// None of them holds a worker, so that the login is answered at once: a second is far more than it needs, and far
// less than the two that a worker would wait for each of them.
TEST_F(Lifetime, ClientsThatSendNothingOrHalfARequestCannotStarveTheOthers) {
    std::vector<std::unique_ptr<SilentClient>> idle;
    for (int i = 0; i < 120; ++i) {
        const auto& client = idle.emplace_back(std::make_unique<SilentClient>("127.0.0.1", gameServer->Port()));
        if (i % 6 == 1) client->Send("GET /api/rank/get HTTP/1.1\r\nHost:");
        if (i % 6 == 2) client->Send("POST /api/adv/hp HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Login()["id"], 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// Beyond the bound a new client makes room by hanging up on the one that has been silent the longest. Hang-ups come
// at once, where the deadline of a request would take two seconds.
TEST_F(Lifetime, OpenConnectionsAreBoundedAndTheSilentOnesGoFirst) {
    constexpr int kOver = 10;
    const std::string request = "GET /api/rank/get HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const SilentClient sending("127.0.0.1", gameServer->Port());
    sending.Send(request.substr(0, 20));
    std::vector<std::unique_ptr<SilentClient>> silent;
    for (std::size_t i = 1; i < server::rules::kMaxConnections + kOver; ++i) {
        silent.push_back(std::make_unique<SilentClient>("127.0.0.1", gameServer->Port()));
    }

    for (int i = 0; i < kOver; ++i) EXPECT_TRUE(silent[i]->IsHungUpOnWithin(1s)) << i;
    for (std::size_t i = kOver; i < silent.size(); ++i) EXPECT_FALSE(silent[i]->IsHungUpOnWithin(0ms)) << i;
    sending.Send(request.substr(20));
    EXPECT_THAT(sending.Listen(), HasSubstr(R"({"code":1,)"));
}

// A server that cannot accept for want of a handle waits for one: a listener that tries again at once spends nearly a
// second of processor time a second, a waiting one next to none. Where it holds connections, a client that waits makes
// room by hanging up on the one silent the longest, as beyond the bound, and no other is hung up on: so the crowd is
// let in at once, and a login after it, where silent clients would otherwise hold their handles for two seconds.
TEST_F(Lifetime, AServerThatRunsOutOfHandlesWaitsForOneAndStillAnswersALogin) {
    constexpr int kSpare = 32;  // Fewer than the crowd, and than the bound of open connections.
    gameServer.reset();
    ChildProcess running(
        fmt::format("exec '{}' --port 0 --db '{}'", (ProgramFolder() / "zelvane-server").string(), database.string()));
    const int port = std::stoi(running.AwaitLine("Listening on 127.0.0.1:"));
    const pid_t id = running.Id();
    std::vector<std::unique_ptr<SilentClient>> crowd;
    const auto connect = [&](int count) {
        for (int i = 0; i < count; ++i) crowd.push_back(std::make_unique<SilentClient>("127.0.0.1", port));
    };

    // Not a handle to spare, and none of its own to free.
    AllowHandles(id, 0);
    auto before = ProcessorTime(id);
    connect(10);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(ProcessorTime(id) - before, 250ms);

    AllowHandles(id, kSpare);
    before = ProcessorTime(id);
    const auto start = std::chrono::steady_clock::now();
    connect(45);
    // The longest silent make room for the others at once, and those stay for the rest of the second.
    const auto left = [&] {
        return std::max(0ms,
                        std::chrono::ceil<std::chrono::milliseconds>(start + 1s - std::chrono::steady_clock::now()));
    };
    const std::size_t over = crowd.size() - kSpare;
    for (std::size_t i = 0; i < crowd.size(); ++i) EXPECT_EQ(crowd[i]->IsHungUpOnWithin(left()), i < over) << i;

    // The sanitizers need handles of their own: the undefined-behaviour one opens a pipe to check the first virtual
    // call on an object of a type, and takes the object for a wrong one when it cannot. So in those builds the login
    // has one handle and the pipe two, and the end, with checks of its own, has plenty.
    if (kSanitized) AllowHandles(id, 3);
    const auto asked = std::chrono::steady_clock::now();
    const ApiClient::Reply login =
        ApiClient(port, ProgramFolder() / "assets").Post("/player/login", R"({"deviceId":"phone"})");
    EXPECT_THAT(login.body, HasSubstr(R"("code":1,)"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
    EXPECT_LT(ProcessorTime(id) - before, 250ms);
    if (kSanitized) AllowHandles(id, 64);
    EXPECT_EQ(running.End(SIGTERM), 0);
}

TEST_F(Lifetime, ListensOnOneAddressAndHangsUpOnSilentClientsWhenItStops) {
    const int port = gameServer->Port();
    EXPECT_FALSE(SilentClient("127.0.0.2", port).isConnected);

    const SilentClient silent("127.0.0.1", port);
    ASSERT_TRUE(silent.isConnected);
    Login();
    gameServer.reset();
    EXPECT_EQ(silent.Listen(), "");

    // A stop that comes before the first accept must not be lost.
    for (int round = 0; round < 20; ++round) server::GameServer{Options()};
}
}  // namespace
