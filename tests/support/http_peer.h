#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A scripted web server on a free loopback port. It stands on bare sockets, so it sees the exact bytes of a request
/// and can give any wrong answer. A path without a script is a 404. Any thread may use it.
class HttpPeer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        /// Whatever the case of the name.
        std::optional<std::string> Header(std::string_view name) const;

        std::string method;
        std::string target;  ///< With its query.
        Headers headers;     ///< In the order sent.
        std::string body;    ///< Joined, when it came in chunks.
    };

    struct Reply {
        std::string body;
        int status = 200;
        Headers headers;
        /// Sent in place of all of the above, then the connection is closed.
        std::optional<std::string> raw;
        /// Sends this many bytes, head included, and the rest only after `Release`.
        std::optional<std::size_t> holdAfter;
    };

    /// Runs on the peer's threads, one at a time.
    using Script = std::function<Reply(const Request&)>;

    HttpPeer();
    ~HttpPeer();

    int Port() const;
    /// "127.0.0.1:port"
    std::string Host() const;
    std::string Url(std::string_view path) const;

    /// Replaces the script of a path, which is compared without the query. The empty path takes whatever no other does.
    void On(const std::string& path, Script script);
    /// Gives the replies in turn, and the last one from then on.
    void OnEach(const std::string& path, std::vector<Reply> replies);
    void Answer(const std::string& path, Reply reply) { OnEach(path, {std::move(reply)}); }

    /// Lets every held reply go on, now and later.
    void Release();

    /// The requests that have arrived whole, in order: all, or those for one path.
    std::vector<Request> Requests(std::string_view path = "") const;

private:
    struct Server;
    std::unique_ptr<Server> server;
};
