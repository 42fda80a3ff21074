#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/events/event_handler.h"
#include "support/driver.h"
#include "support/http_peer.h"

/// The game's lower floors, with no screens, whose game server is a scripted peer. A process can have only one.
class ClientRig : public Driver {
public:
    static constexpr const char* kDeviceId = "device-1";

    ClientRig();
    ~ClientRig() { Quit(); }

    /// "host:port" of a server in place of `peer`.
    static void UseServer(const std::string& host);
    /// Scripts a path of the game server with one body.
    void Answer(const std::string& path, std::string body) { peer.Answer("/api" + path, {std::move(body)}); }
    /// The bodies that have been posted to a path of the game server.
    std::vector<std::string> Posted(const std::string& path) const;

    /// `WaitUntil` that throws when it has waited in vain.
    void Await(const std::function<bool()>& condition);
    /// Until every request made so far has been answered and its handler, with all that follows, has run.
    void Settle();
    /// Has the version check get a successful reply with this `data`.
    void ReceiveVersion(std::string_view data);

    /// An action that adds `name` to `story`.
    Callback Note(std::string name);

    HttpPeer peer;
    /// The events of the account's calls as they were dispatched, by name and with int 0 when set, among the notes.
    std::vector<std::string> story;

private:
    EventHandler listener;
};
