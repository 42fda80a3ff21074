/*
 * Serves scripted HTTP replies from one accepting thread and one further thread per connection.
 * Accept hands a new socket to Serve, which reads a single request, lets Decide record it and run
 * the matching script, and writes the reply, pausing part-way if asked. `mutex` guards the
 * scripts, the recorded requests and the release flag, while `scriptMutex` keeps scripts from
 * overlapping. The list of connections has no lock, so the destructor may touch it only after the
 * accepting thread has been joined.
 */
#include "support/http_peer.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kReady = std::future_status::ready;

// Thrown when a read or write finds the connection closed or broken; it leaves the parsing at any
// depth and ends quietly in Serve.
struct Disconnected {};

/// The client's side of one connection.
class Client {
public:
    explicit Client(int socket) : socket(socket) {}

    HttpPeer::Request ReadRequest() {
        HttpPeer::Request request;
        const std::string first = Line();
        const std::size_t blank = first.find(' ');
        request.method = first.substr(0, blank);
        // The target lies between the first and the last blank: in "GET /a?b=1 HTTP/1.1" these are
        // at 3 and 10, which gives the 6 characters "/a?b=1".
        request.target = first.substr(blank + 1, first.rfind(' ') - blank - 1);
        for (std::string line = Line(); !line.empty(); line = Line()) {
            const std::size_t colon = std::min(line.find(':'), line.size());
            // The value begins after the colon and one blank. Both positions are capped at the
            // line's length, so a line without a colon becomes a name with an empty value.
            request.headers.emplace_back(line.substr(0, colon), line.substr(std::min(colon + 2, line.size())));
        }
        if (request.Header("Transfer-Encoding") != "chunked") {
            // A request that states no length has an empty body; waiting for more would block, as
            // the client is waiting for its reply.
            request.body = Take(std::stoul(request.Header("Content-Length").value_or("0")));
            return request;
        }
        // The 1 only lets the loop begin. Each turn reads a size in hexadecimal, that many bytes,
        // and then the line end after them: "5", "hello", "", "0", "" gives "hello", with the last
        // empty line closing the message.
        for (std::size_t size = 1; size > 0; Line()) {
            size = std::stoul(Line(), nullptr, 16);
            request.body += Take(size);
        }
        return request;
    }

    void Send(std::string_view bytes) const {
        while (!bytes.empty()) {
            // The kernel may take only a part, hence the loop. Without MSG_NOSIGNAL a client that
            // has gone would end the whole test by SIGPIPE.
            const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0) throw Disconnected{};
            bytes.remove_prefix(sent);
        }
    }

private:
    void Fill() {
        char chunk[16384];
        const ssize_t count = recv(socket, chunk, sizeof chunk, 0);
        // Zero is an orderly close and a negative count an error; both mean that the awaited bytes
        // will not come.
        if (count <= 0) throw Disconnected{};
        unread.append(chunk, count);
    }

    std::string Take(std::size_t count) {
        while (unread.size() < count) Fill();
        std::string taken = unread.substr(0, count);
        unread.erase(0, count);
        return taken;
    }

    std::string Line() {
        while (unread.find("\r\n") == std::string::npos) Fill();
        // The line is returned without its "\r\n", which the next Take drops. Bytes received
        // beyond it stay in `unread` for the next call.
        std::string line = Take(unread.find("\r\n"));
        Take(2);
        return line;
    }

    const int socket;
    std::string unread;
};

std::string PathOf(const HttpPeer::Request& request) {
    // Without a query, find gives npos and the whole target is the path.
    return request.target.substr(0, request.target.find('?'));
}

std::string Wire(const HttpPeer::Reply& reply, const HttpPeer::Request& request) {
    if (reply.raw) return *reply.raw;
    std::string head = fmt::format("HTTP/1.1 {} Scripted\r\nContent-Length: {}\r\nConnection: close\r\n", reply.status,
                                   reply.body.size());
    for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
    // A reply to HEAD keeps the Content-Length of the body that it leaves out.
    return head + "\r\n" + (request.method == "HEAD" ? "" : reply.body);
}

}  // namespace

struct HttpPeer::Server {
    struct Connection {
        Connection(int socket, std::future<void> served) : socket(socket), served(std::move(served)) {}
        ~Connection() {
            // Waits for the serving thread before the socket is closed, since a number closed
            // earlier could be given to a new socket while that thread still uses it.
            served.get();
            close(socket);
        }

        const int socket;
        std::future<void> served;
    };

    void Accept() {
        // The destructor's shutdown of the listener makes accept4 fail, which ends the loop and
        // the thread.
        for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            // Drops finished connections, so that their sockets do not pile up. The wait of zero
            // only asks, so a held reply does not block the accepting of others.
            connections.remove_if([](const Connection& each) { return each.served.wait_for(0s) == kReady; });
            connections.emplace_back(socket, std::async(std::launch::async, &Server::Serve, this, socket));
        }
    }

    void Serve(int socket) {
        try {
            Client client(socket);
            const Request request = client.ReadRequest();
            const Reply reply = Decide(request);
            const std::string bytes = Wire(reply, request);
            // With a holdAfter of 10, a reply of 100 bytes sends 10, waits for Release and sends
            // 90. Without one everything goes out here, and the last Send gets nothing to do.
            const std::size_t atOnce = std::min(reply.holdAfter.value_or(bytes.size()), bytes.size());
            client.Send(std::string_view(bytes).substr(0, atOnce));
            if (reply.holdAfter) {
                std::unique_lock lock(mutex);
                // The flag never returns to false, so replies held after a Release pass straight
                // through.
                releasedChanged.wait(lock, [&] { return released; });
            }
            client.Send(std::string_view(bytes).substr(atOnce));
        } catch (Disconnected) {
        }
        // Tells the client at once that the reply is over; the descriptor itself stays open until
        // its Connection is destroyed.
        shutdown(socket, SHUT_RDWR);
    }

    Reply Decide(const Request& request) {
        std::unique_lock lock(mutex);
        requests.push_back(request);
        auto found = scripts.find(PathOf(request));
        if (found == scripts.end()) found = scripts.find("");
        if (found == scripts.end()) return {.status = 404};
        // Copied, because On may replace the entry once the lock is gone. The script runs without
        // `mutex`, so it may itself call On, Release or Requests.
        const Script script = found->second;
        lock.unlock();
        const std::scoped_lock turn(scriptMutex);
        return script(request);
    }

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    std::thread acceptor;
    // A list, because a Connection can be neither copied nor moved.
    std::list<Connection> connections;  // The acceptor's, until it has ended.

    std::mutex scriptMutex;
    std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    std::map<std::string, Script> scripts;
    std::vector<Request> requests;
};

std::optional<std::string> HttpPeer::Request::Header(std::string_view name) const {
    for (const auto& [each, value] : headers) {
        // When a name occurs more than once, the first value is returned.
        if (strcasecmp(each.c_str(), std::string(name).c_str()) == 0) return value;
    }
    return std::nullopt;
}

HttpPeer::HttpPeer() : server(std::make_unique<Server>()) {
    // The port is left at 0, so bind picks a free one and getsockname writes it back into the
    // address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(server->listener, generic, size) != 0 || listen(server->listener, SOMAXCONN) != 0 ||
        getsockname(server->listener, generic, &size) != 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    server->port = ntohs(address.sin_port);
    server->acceptor = std::thread(&Server::Accept, server.get());
}

HttpPeer::~HttpPeer() {
    // Wakes the accepting thread, which is joined before the listener is closed.
    shutdown(server->listener, SHUT_RDWR);
    server->acceptor.join();
    close(server->listener);
    // Wakes threads blocked on their client, and Release wakes those that hold a reply. Both must
    // precede the clearing, which waits for all of them.
    for (const auto& connection : server->connections) shutdown(connection.socket, SHUT_RDWR);
    Release();
    server->connections.clear();
}

int HttpPeer::Port() const {
    return server->port;
}

std::string HttpPeer::Host() const {
    return fmt::format("127.0.0.1:{}", Port());
}

std::string HttpPeer::Url(std::string_view path) const {
    return fmt::format("http://{}{}", Host(), path);
}

void HttpPeer::On(const std::string& path, Script script) {
    const std::scoped_lock lock(server->mutex);
    server->scripts[path] = std::move(script);
}

void HttpPeer::OnEach(const std::string& path, std::vector<Reply> replies) {
    // Copies of the script share the counter through its pointer, and `scriptMutex` makes a lock
    // for it needless. Two replies are given as 0, 1, 1 and so on; the list must not be empty.
    On(path, [replies = std::move(replies), given = std::make_shared<std::size_t>()](const Request&) {
        return replies.at(std::min((*given)++, replies.size() - 1));
    });
}

void HttpPeer::Release() {
    const std::scoped_lock lock(server->mutex);
    server->released = true;
    server->releasedChanged.notify_all();
}

std::vector<HttpPeer::Request> HttpPeer::Requests(std::string_view path) const {
    const std::scoped_lock lock(server->mutex);
    std::vector<Request> found = server->requests;
    if (!path.empty()) std::erase_if(found, [&](const Request& request) { return PathOf(request) != path; });
    return found;
}
