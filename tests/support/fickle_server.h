#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <random>

#include "server/game_server.h"
#include "support/api_client.h"
#include "support/http_peer.h"
#include "support/temp_folder.h"

/// The real game server behind a front that has moods. Its clock, like the game's, is the test's to move.
class FickleServer {
public:
    enum class Mood {
        sound,
        /// Answers only at `Flush`.
        slow,
        /// Hangs up, before or after it has done what was asked.
        down,
        /// Answers with what is no reply at all, or with one that holds absurd values.
        rubbish,
    };

    explicit FickleServer(server::WallClock clock);
    ~FickleServer() { SetMood(Mood::sound, 0); }

    std::string Host() const { return front.Host(); }
    /// Of the real server.
    int BackDoor() const { return real.Port(); }

    /// The seed and a request's path decide its fate, so the order in which threads arrive does not.
    void SetMood(Mood next, unsigned nextSeed);
    /// Waits until the game has had an answer to every request.
    void Flush();
    /// Lets the real server do what a request for `path` (below "/api", without its query) asks, and gives `reply`
    /// in place of its answer, whatever the mood.
    void AnswerInstead(const std::string& path, HttpPeer::Reply reply);

private:
    HttpPeer::Reply Answer(const HttpPeer::Request& request);
    ApiClient::Reply Forward(const std::string& path, const HttpPeer::Request& request) const;
    void SetFlushing(bool value);

    TempFolder folder;
    server::GameServer real;
    ApiClient client;

    std::mutex mutex;
    std::condition_variable changed;
    Mood mood = Mood::sound;
    unsigned seed = 0;
    bool flushing = false;
    std::map<std::string, HttpPeer::Reply> replaced;

    HttpPeer front;  // Last, so that its threads end before what they use.
};
