#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

/// An HTTPS server on loopback whose certificate is right in everything but that it signed it itself.
class UntrustedServer {
public:
    UntrustedServer();
    ~UntrustedServer();

    /// Answers with 200 whoever accepts the certificate.
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread listener;
};
