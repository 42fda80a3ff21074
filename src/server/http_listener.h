#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace server {

struct Request {
    bool isPost = false;
    std::string path;
    std::map<std::string, std::string> query;
    std::string signature, ts, token;  ///< The signing headers; empty when absent.
    std::string body;
    bool isTooLarge = false;  ///< The body was over the limit and has been dropped.
};

struct Response {
    int status = 200;
    std::string json;
};

/// Serves HTTP on the loopback interface, one request a connection.
class HttpListener {
public:
    /// Called on several threads at once.
    using Handler = std::function<Response(const Request&)>;

    /// Port 0 takes a free one. Throws when the port cannot be had.
    HttpListener(int port, Handler handler);
    /// Hangs up on every client and waits for the handlers that are running.
    ~HttpListener();

    int Port() const { return port; }

private:
    class Server;
    std::unique_ptr<Server> server;
    int port;
};

}  // namespace server
