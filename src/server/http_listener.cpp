#include "server/http_listener.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>

#include "server/incoming_request.h"
#include "server/rules.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kWorkers = 8;
/// For the whole of a request to arrive, from its connection's accept, however it trickles in. On loopback even the
/// largest takes milliseconds.
constexpr std::chrono::seconds kRequestTime{2};
constexpr std::chrono::seconds kWriteTime{5};  ///< For the answer to move on.
/// How long the listener leaves new clients waiting when the process has no handle for them and freeing one of its own
/// cannot help; a handle that the rest of the process or the system frees is seen so late at most.
constexpr std::chrono::milliseconds kHandleRetry{100};
constexpr int kRequestTimeout = 408;
constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";

/// One client, from its accept to its hang-up. Its request is gathered, and its answer sent, by the listener's
/// thread; only a whole request, or one that its deadline has cut short, goes to a worker.
struct Client {
    explicit Client(socket_t handle) : handle(handle), accepted(Clock::now()), lastProgress(accepted) {}

    bool IsSilent() const { return incoming.IsEmpty() && !isAnswering; }
    Clock::time_point Deadline() const { return isAnswering ? lastProgress + kWriteTime : accepted + kRequestTime; }

    const socket_t handle;
    const Clock::time_point accepted;
    Clock::time_point lastProgress;
    IncomingRequest incoming;
    bool isCut = false;      ///< Its deadline came first: reading it fails where it stopped, as a stalled one would.
    bool hasGoneOn = false;  ///< It has been told to go on with its body.
    bool isAnswering = false;
    std::string answer;
    std::size_t sent = 0;
};

void HangUp(const Client& client) {
    shutdown(client.handle, SHUT_RDWR);
    close(client.handle);
}

/// Whether an accept failed for want of a handle or of the memory for one. A client that waits goes on waiting, and the
/// listening socket stays readable.
bool IsShortOfHandles(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

/// Sends what the socket takes without waiting. False when the client has gone.
bool SendSome(Client& client) {
    while (client.sent < client.answer.size()) {
        const ssize_t sent = send(client.handle, client.answer.data() + client.sent, client.answer.size() - client.sent,
                                  MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            client.sent += static_cast<std::size_t>(sent);
            client.lastProgress = Clock::now();
        } else if (sent < 0 && errno != EINTR) {
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
    return true;
}

/// A client's request for the library to read, and its answer gathered for sending. Nothing here waits.
class Buffered final : public httplib::Stream {
public:
    explicit Buffered(Client& client) : client(client) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* data, std::size_t size) override {
        const std::size_t taken = client.incoming.Read(data, size);
        if (taken == 0 && (client.isCut || client.incoming.IsBroken())) return -1;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* data, std::size_t size) override {
        client.answer.append(data, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
    socket_t socket() const override { return client.handle; }

private:
    void Address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (name(client.handle, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size())) {
            return;
        }
        ip = text.data();
        port = ntohs(address.sin_port);
    }

    Client& client;
};

Request ReadHead(const httplib::Request& http) {
    return {.isPost = http.method == "POST",
            .path = http.path,
            .query = {http.params.begin(), http.params.end()},
            .signature = http.get_header_value("signature"),
            .ts = http.get_header_value("ts"),
            .token = http.get_header_value("token")};
}

/// Reads even an oversized body to its end: a client that is still sending would miss the refusal.
bool ReadBody(const httplib::ContentReader& reader, Request& request) {
    return reader([&](const char* data, std::size_t size) {
        request.isTooLarge |= request.body.size() + size > rules::kMaxBodyBytes;
        if (request.isTooLarge) {
            request.body.clear();
        } else {
            request.body.append(data, size);
        }
        return true;
    });
}

void Write(const Response& response, httplib::Response& http) {
    http.status = response.status;
    http.set_content(response.json, "application/json; charset=utf-8");
}

}  // namespace

/// A thread of its own gathers the requests of every client, so that a client that sends nothing, or half a request,
/// holds no worker; the library reads each whole request again and writes its answer. This server keeps track of
/// its sockets, so that it can hang up on them.
class HttpListener::Server : private httplib::Server {
public:
    explicit Server(const HttpListener::Handler& handler) {
        set_tcp_nodelay(true);
        // In place of the default SO_REUSEPORT, with which a second server would silently share the port.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        Get(".*", [handler](const httplib::Request& in, httplib::Response& out) { Write(handler(ReadHead(in)), out); });
        Post(".*", [handler](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& reader) {
            Request request = ReadHead(in);
            if (in.is_multipart_form_data() || ReadBody(reader, request)) {
                Write(handler(request), out);
            } else {
                out.status = kRequestTimeout;
            }
        });
    }

    ~Server() override {
        if (listener.joinable()) {
            {
                const std::lock_guard lock(mutex);
                isStopping = true;
            }
            hasWork.notify_all();
            Wake();
            listener.join();
            for (std::thread& worker : workers) worker.join();
            for (const auto* waiting : {&clients, &answered}) {
                for (const auto& client : *waiting) HangUp(*client);
            }
            for (const auto& client : requests) HangUp(*client);
        }
        if (wake >= 0) close(wake);
        close(svr_sock_);
    }

    /// Returns the port taken. Clients can connect as soon as it returns.
    int Start(int port) {
        const int taken = port == 0 ? bind_to_any_port(kLoopback) : bind_to_port(kLoopback, port) ? port : -1;
        if (taken < 0) {
            throw std::runtime_error(
                fmt::format("Cannot listen on {}:{}: the port is in use or not allowed", kLoopback, port));
        }
        ::listen(svr_sock_, SOMAXCONN);  // The library's queue of five makes a burst of calls wait for a second.
        fcntl(svr_sock_, F_SETFL, fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake < 0) throw std::runtime_error(fmt::format("Cannot listen: {}", std::strerror(errno)));
        listener = std::thread([this] { Listen(); });
        for (std::size_t i = 0; i < kWorkers; ++i) workers.emplace_back([this] { Work(); });
        return taken;
    }

private:
    enum class Next { Wait, Serve, HangUp };

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    // The listener's thread.
    void Listen() {
        std::vector<pollfd> watched;
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (isStopping) return;
                // Each frees a handle, or becomes a client that can be hung up on to free one.
                if (!answered.empty()) acceptAgain.reset();
                for (auto& client : answered) {
                    --serving;
                    if (client->sent == client->answer.size()) {
                        HangUp(*client);
                    } else {
                        client->isAnswering = true;
                        clients.push_back(std::move(client));
                    }
                }
                answered.clear();
            }

            if (acceptAgain && *acceptAgain <= Clock::now()) acceptAgain.reset();
            watched.assign({{.fd = wake, .events = POLLIN, .revents = 0},
                            {.fd = CanAccept() ? svr_sock_.load() : -1, .events = POLLIN, .revents = 0}});
            auto due = acceptAgain.value_or(Clock::time_point::max());
            for (const auto& client : clients) {
                watched.push_back(
                    {.fd = client->handle, .events = short(client->isAnswering ? POLLOUT : POLLIN), .revents = 0});
                due = std::min(due, client->Deadline());
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
            const int timeout = due == Clock::time_point::max() ? -1 : static_cast<int>(std::max<long>(left, 0));
            if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) return;

            std::uint64_t wakes = 0;
            [[maybe_unused]] const auto read = ::read(wake, &wakes, sizeof wakes);
            const auto now = Clock::now();
            std::vector<std::unique_ptr<Client>> waiting;
            for (std::size_t i = 0; i < clients.size(); ++i) {
                std::unique_ptr<Client>& client = clients[i];
                Next next = Next::Wait;
                if (watched[i + 2].revents != 0) {
                    next = client->isAnswering
                               ? (SendSome(*client) && client->sent < client->answer.size() ? Next::Wait : Next::HangUp)
                               : Receive(*client);
                }
                // Also for a client that trickles its request in.
                if (next == Next::Wait && client->Deadline() <= now) {
                    client->isCut = true;
                    next = client->IsSilent() || client->isAnswering ? Next::HangUp : Next::Serve;
                }
                Go(next, std::move(client), waiting);
            }
            clients = std::move(waiting);
            if (watched[1].revents != 0) Accept();
        }
    }

    /// Whether a new client can have room, if need be by hanging up on another.
    bool CanAccept() const {
        return !acceptAgain && (clients.size() + serving < rules::kMaxConnections || !clients.empty());
    }

    void Accept() {
        bool hasMadeRoom = false;  // For the client that waits first.
        while (CanAccept()) {
            const socket_t handle = accept4(svr_sock_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (handle < 0 && IsShortOfHandles(errno)) {
                // The handle is sought before the client, so that nobody may be waiting at all. Otherwise one client
                // makes room for the new one, as beyond the bound; where that is not enough, as when the rest of the
                // system took the handle, the listener waits: trying again at once would never end.
                if (!IsAnyoneWaiting()) return;
                if (clients.empty() || hasMadeRoom) {
                    acceptAgain = Clock::now() + kHandleRetry;
                } else {
                    HangUpIdlest();
                    hasMadeRoom = true;
                }
                continue;
            }
            if (handle < 0) return;
            hasMadeRoom = false;
            const int on = 1;
            setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            if (clients.size() + serving >= rules::kMaxConnections) HangUpIdlest();
            auto client = std::make_unique<Client>(handle);
            const Next next = Receive(*client);  // The request has often come with the connection.
            Go(next, std::move(client), clients);
        }
    }

    bool IsAnyoneWaiting() const {
        pollfd listening{.fd = svr_sock_, .events = POLLIN, .revents = 0};
        return poll(&listening, 1, 0) == 1;
    }

    /// Of those that the listener holds, the one silent the longest; without a silent one, the one stalled longest.
    void HangUpIdlest() {
        const auto idlest = std::ranges::min_element(
            clients, {}, [](const auto& client) { return std::pair(!client->IsSilent(), client->lastProgress); });
        HangUp(**idlest);
        clients.erase(idlest);
    }

    /// Reads what has come.
    Next Receive(Client& client) {
        for (;;) {
            const ssize_t received = recv(client.handle, buffer.data(), buffer.size(), 0);
            if (received > 0) {
                client.lastProgress = Clock::now();
                if (client.incoming.Add({buffer.data(), static_cast<std::size_t>(received)})) return Next::Serve;
            } else if (received == 0) {
                // The client has shut its side, and waits for an answer to what it sent.
                if (client.incoming.IsEmpty()) return Next::HangUp;
                client.incoming.End();
                return Next::Serve;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                break;
            } else if (errno != EINTR) {
                return Next::HangUp;
            }
        }
        if (client.incoming.TakeWishToGoOn()) {
            client.hasGoneOn = true;
            send(client.handle, kGoOn.data(), kGoOn.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        return Next::Wait;
    }

    void Go(Next next, std::unique_ptr<Client> client, std::vector<std::unique_ptr<Client>>& waiting) {
        switch (next) {
            case Next::Wait: waiting.push_back(std::move(client)); break;
            case Next::HangUp: HangUp(*client); break;
            case Next::Serve: {
                ++serving;
                {
                    const std::lock_guard lock(mutex);
                    requests.push_back(std::move(client));
                }
                hasWork.notify_one();
                break;
            }
        }
    }

    // A worker's thread.
    void Work() {
        const std::function<void(httplib::Request&)> forgetGoOn = [](httplib::Request& request) {
            request.headers.erase("Expect");  // The listener has answered it.
        };
        for (;;) {
            std::unique_ptr<Client> client;
            {
                std::unique_lock lock(mutex);
                hasWork.wait(lock, [&] { return isStopping || !requests.empty(); });
                if (isStopping) return;
                client = std::move(requests.front());
                requests.pop_front();
            }
            Buffered stream(*client);
            bool isClosed = false;
            process_request(stream, /*close_connection=*/true, isClosed, client->hasGoneOn ? forgetGoOn : nullptr);
            if (!SendSome(*client)) client->sent = client->answer.size();
            {
                const std::lock_guard lock(mutex);
                answered.push_back(std::move(client));
            }
            Wake();
        }
    }

    // The listener's own.
    std::vector<std::unique_ptr<Client>> clients;  // Those whose request is on its way, and those that are answered.
    std::size_t serving = 0;                       // Clients with the workers.
    // Set while the process has no handle for a new client, and the listener none to free or freeing one was in vain.
    std::optional<Clock::time_point> acceptAgain;
    std::array<char, 16 * 1024> buffer;

    std::mutex mutex;  // Guards the rest.
    std::condition_variable hasWork;
    std::deque<std::unique_ptr<Client>> requests;
    std::vector<std::unique_ptr<Client>> answered;
    bool isStopping = false;

    int wake = -1;  // Tells the listener that answers have come back, or that it is to stop.
    std::thread listener;
    std::vector<std::thread> workers;
};

HttpListener::HttpListener(int port, Handler handler)
    : server(std::make_unique<Server>(handler)), port(server->Start(port)) {}

HttpListener::~HttpListener() = default;

}  // namespace server
