#pragma once

#include <string>

/// What the build settings hold under "realtime".
struct RealtimeSettings {
    static RealtimeSettings Read();

    /// The realtime server, as "address:port". Empty in the released game.
    std::string rpcEndpoint;
    /// What `ConnectManager` holds until it has read the endpoint.
    std::string defaultIp;

    // The servers of the test objects and the console program.
    std::string testHost;
    int socketTestPort;
    int tcpTestPort;
    int consolePort;
    std::string rankListUrl;
};
