/*
 * Builds a small set of game assets, runs a server on it in the test's process and wraps its HTTP
 * calls so that a test can work with parsed JSON. The constructor writes the assets and then calls
 * Restart, which makes the server and a client for its port. Do and Get return only the data of a
 * reply and expect code 1; Post returns the whole reply, for tests of other codes.
 */
#include "server/server_fixture.h"

#include <fstream>

#include <fmt/format.h>

namespace {

// The rows of each table, without the object around them, which the constructor adds. Tests count
// on these numbers, such as the 200 for skin 1 and the 250 of reward 1.
const std::map<std::string, std::string> kRows = {
    {"CharacterConfig", R"({"id":1,"getType":3,"spend":200,"isshop":true}, {"id":2,"spend":900,"isshop":true},
                           {"id":3,"spend":1,"isshop":true,"hide":true}, {"id":4,"spend":1},
                           {"id":5,"getType":6,"isshop":true}, {"id":6,"isshop":true})"},
    {"SmearConfig", R"({"id":1,"spend":100,"isshop":true}, {"id":6,"isshop":true})"},
    {"LevelConfig", R"({"id":1}, {"id":2}, {"id":3}, {"id":4})"},
    {"SceneConfig", R"({"id":1,"level":"[1,2]","rewards":"[1,2]"}, {"id":2,"level":"3,4","rewards":"3, 3"})"},
    {"RewardConfig", R"({"id":1,"condition":3,"type":1,"count":250}, {"id":2,"condition":5,"type":5,"count":1},
                        {"id":3,"condition":2,"type":1,"count":40})"},
    {"StrConfig", R"({"id":1,"zh":"排行榜"})"},
    {"ClearanceConfig", ""},
    {"SystemConfig", ""},
    {"GuideConfig", ""},
    {"TurnTableConfig", ""},
};

// A wrong code is recorded as a failure but does not stop the test; a reply without data throws.
Json DataOf(const Json& reply) {
    EXPECT_EQ(reply.at("code"), 1) << reply;
    return reply.at("data");
}

// Members that the JSON has beyond the expected ones do not matter, so a test names just those it
// is about.
MATCHER_P(HasMembers, members, "has " + members.dump()) {
    return std::ranges::all_of(members.items(), [&](const auto& member) {
        return arg.contains(member.key()) && arg.at(member.key()) == member.value();
    });
}

}  // namespace

ServerTest::ServerTest() {
    WriteFile(assets / "settings.json", R"({"version": 12, "salt": "pepper7"})");
    for (const auto& [name, rows] : kRows) {
        // Doubled braces are literal ones: LevelConfig becomes
        // {"version":"LevelConfig-1","datas":[{"id":1}, ...]}, and a table without rows gets an
        // empty list.
        WriteFile(assets / "Json" / (name + ".json"), fmt::format(R"({{"version":"{}-1","datas":[{}]}})", name, rows));
    }
    Restart();
}

server::Options ServerTest::Options() {
    // The clock reads the fixture's seconds at each call, so a later change reaches a running
    // server too. It holds a pointer to the fixture, which must therefore outlive the server.
    return {.database = database, .assets = assets, .clock = [this] {
                return std::chrono::system_clock::from_time_t(seconds);
            }};
}

void ServerTest::Restart(std::chrono::seconds offline) {
    // The old server ends before the new one opens the same database, and the client is made last
    // because it needs the new port.
    gameServer.reset();
    Pass(offline);
    gameServer.emplace(Options());
    client.emplace(gameServer->Port(), assets);
}

Json ServerTest::Post(const std::string& path, const std::string& body) {
    const ApiClient::Reply reply = client->Post(path, body);
    EXPECT_EQ(reply.status, 200) << path;
    return Json::parse(reply.body);
}

Json ServerTest::Do(const std::string& path, const std::string& body) {
    return DataOf(Post(path, body));
}

Json ServerTest::Get(const std::string& path) {
    return DataOf(Json::parse(client->Get(path).body));
}

Json ServerTest::Login(const std::string& device) {
    // The device is inserted as it is, so it must not hold quotes or backslashes.
    return Do("/player/login",
              R"({"deviceId":")" + device + R"(","thirdId":"","thirdName":"","thirdIcon":"","thirdType":0})");
}

void ServerTest::WinAllStars(int level, int player) {
    Do("/player/settle",
       fmt::format(R"({{"playerId":{},"stars":3,"level":{},"condition":"[1,1,1]","times":"9"}})", player, level));
}

testing::Matcher<const Json&> Has(const std::string& members) {
    return HasMembers(Json::parse(members));
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps each byte, as comparisons of database files need. A file that cannot be
    // opened reads as empty.
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a server reads it.
    std::ofstream(file, std::ios::binary) << text;
}
