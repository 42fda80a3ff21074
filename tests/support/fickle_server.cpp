/*
 * Stands between the game and a real server: Answer forwards a request, then passes on, withholds
 * or spoils the reply as the mood demands. The test and the front's threads share the mood, the
 * seed, the flushing flag and the replacements under one mutex, and a condition variable wakes
 * requests that the slow mood holds. Chance is seeded from the seed and the path, so the same
 * request under the same seed and mood meets the same fate, even when it is repeated.
 */
#include "support/fickle_server.h"

#include <climits>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/web_client.h"

using Json = nlohmann::json;

namespace {

constexpr std::string_view kPrefix = "/api";

// These fail at different depths: no JSON, an error status, data of the wrong kind, a body that
// promises 500 bytes and brings 10, and a greeting that is not HTTP at all.
const HttpPeer::Reply kNoReplies[] = {
    {.body = ""},
    {.body = "null"},
    {.body = "[1, 2"},
    {.body = "\xff\xfe\x01 not text"},
    {.body = "<html>Bad gateway</html>", .status = 502},
    {.body = R"({"code": 1, "data": null})"},
    {.body = R"({"code": 1, "data": 7})"},
    {.raw = "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"code\": 1"},
    {.raw = "220 mail service ready\r\n"},
};
// These can be parsed, but lack the contents of a full reply or report a failure.
const char* const kHollowReplies[] = {"{}", R"({"code": 1, "data": {}})", R"({"code": 1, "data": []})",
                                      R"({"code": 1, "data": [{}]})", R"({"code": 0, "msg": "busy"})"};
const int kAbsurdNumbers[] = {0, -1, 61, 9999, INT_MAX, INT_MIN};
const std::string kAbsurdTexts[] = {"",     "?",   "[",     "[9,9,9,9]", "-1",
                                    "1e99", "nan", "../..", "{0}",       std::string(500, 'W')};

template <class T, std::size_t size>
const T& Pick(const T (&choices)[size], std::mt19937& chance) {
    return choices[chance() % size];
}

/// Keeps the shape, and whose account it is, so that the game takes the reply in.
std::string WithAbsurdValues(const std::string& body, std::mt19937& chance) {
    // Throws when the body is not JSON.
    Json reply = Json::parse(body);
    // Flattening names each leaf by its path, so {"data": {"gold": 5}} yields "/data/gold" with 5.
    // It is a separate copy, so the reply can change during the loop.
    const Json leaves = reply.flatten();
    for (const auto& [place, value] : leaves.items()) {
        // About one leaf in three is changed. Only the id directly under data is spared; one
        // inside a list, such as "/data/0/id", is not.
        if (!place.starts_with("/data/") || place == "/data/id" || chance() % 3 != 0) continue;
        if (value.is_number()) reply[Json::json_pointer(place)] = Pick(kAbsurdNumbers, chance);
        if (value.is_string()) reply[Json::json_pointer(place)] = Pick(kAbsurdTexts, chance);
    }
    return reply.dump();
}

}  // namespace

// The members are made in the order of their declaration: the client needs the port of a server
// that already exists.
FickleServer::FickleServer(server::WallClock clock)
    : real({.database = folder.Path() / "server.db", .assets = ProgramFolder() / "assets", .clock = std::move(clock)}),
      client(real.Port(), ProgramFolder() / "assets") {
    front.On("", [this](const HttpPeer::Request& request) { return Answer(request); });
}

void FickleServer::SetMood(Mood next, unsigned nextSeed) {
    const std::scoped_lock lock(mutex);
    mood = next;
    seed = nextSeed;
    // Requests held by the slow mood wake and go on under the new one; the destructor counts on
    // this to free the front's threads.
    changed.notify_all();
}

void FickleServer::Flush() {
    if (WebClient::InFlight() == 0) return;
    // The mood itself stays, so under a slow one, requests that come after the flag is cleared are
    // held again.
    SetFlushing(true);
    // The game's own time-out bounds this.
    while (WebClient::InFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
    SetFlushing(false);
}

void FickleServer::AnswerInstead(const std::string& path, HttpPeer::Reply reply) {
    const std::scoped_lock lock(mutex);
    replaced[path] = std::move(reply);
}

void FickleServer::SetFlushing(bool value) {
    const std::scoped_lock lock(mutex);
    flushing = value;
    changed.notify_all();
}

ApiClient::Reply FickleServer::Forward(const std::string& path, const HttpPeer::Request& request) const {
    // Four of five requests are reports, which change nothing and would each cost a write to the disk.
    if (path.starts_with("/common/")) return {200, R"({"code": 1, "data": "", "msg": "ok"})"};
    return request.method == "POST" ? client.Post(path, request.body) : client.Get(path);
}

HttpPeer::Reply FickleServer::Answer(const HttpPeer::Request& request) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return mood != Mood::slow || flushing; });
    // What the shared state decides is copied here under the lock, which is released before
    // forwarding, so that one exchange holds up neither the others nor a change of mood.
    const Mood now = mood;
    // Assumes that the target starts with the prefix: "/api/player/get/?playerId=1" becomes
    // "/player/get/?playerId=1".
    const std::string path = request.target.substr(kPrefix.size());
    std::seed_seq seeds{std::size_t{seed}, std::hash<std::string>{}(path)};
    const auto instead = replaced.find(path.substr(0, path.find('?')));
    const std::optional<HttpPeer::Reply> replacement =
        instead == replaced.end() ? std::nullopt : std::optional(instead->second);
    lock.unlock();
    if (replacement) {
        // Only the reply is dropped; the real server has still done what was asked.
        Forward(path, request);
        return *replacement;
    }
    std::mt19937 chance(seeds);

    const HttpPeer::Reply hangUp{.raw = ""};
    // Half of the paths are cut off before the server hears of them, the rest after it has acted,
    // and the game sees the same hang-up in both cases.
    if (now == Mood::down && chance() % 2 == 0) return hangUp;
    const auto [status, body] = Forward(path, request);
    if (now == Mood::down) return hangUp;
    if (now != Mood::rubbish) return {.body = body, .status = status};

    // A version or a table that can be read is the server's word, and the game rightly stops at a wrong one.
    const unsigned kind = path.starts_with("/res/") ? 0 : chance() % 4;
    // Outside "/res/", a quarter of the draws give no proper reply, a quarter a hollow one, and
    // half the real one with absurd values. The server has carried out the request in each case.
    if (kind == 0) return Pick(kNoReplies, chance);
    return {.body = kind == 1 ? Pick(kHollowReplies, chance) : WithAbsurdValues(body, chance)};
}
