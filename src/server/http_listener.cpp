#include "server/http_listener.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>

#include "server/rules.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kWorkers = 8;
/// For the whole of a request to arrive, however it trickles in. On loopback even the largest takes milliseconds,
/// and a call that waits for a worker behind slow clients is still answered well within the client's 5 s.
constexpr std::chrono::seconds kRequestTime{2};
constexpr std::chrono::seconds kWriteTime{5};  ///< For each part of the answer.
constexpr int kRequestTimeout = 408;

/// One client's socket, for the library. A request that has not arrived by its deadline fails to read, so that slow
/// clients cannot hold the workers; the library's own stream only bounds each read.
class Connection final : public httplib::Stream {
public:
    explicit Connection(socket_t handle) : handle(handle), deadline(Clock::now() + kRequestTime) {}

    bool is_readable() const override { return next < end || Await(POLLIN, deadline); }
    bool is_writable() const override { return Await(POLLOUT, Clock::now() + kWriteTime); }

    ssize_t read(char* data, std::size_t size) override {
        if (next == end) {
            if (!Await(POLLIN, deadline)) return -1;
            const ssize_t received = recv(handle, buffer.data(), buffer.size(), 0);
            if (received <= 0) return received;
            next = 0;
            end = static_cast<std::size_t>(received);
        }
        const std::size_t taken = std::min(size, end - next);
        std::memcpy(data, buffer.data() + next, taken);
        next += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* data, std::size_t size) override {
        return is_writable() ? send(handle, data, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
    socket_t socket() const override { return handle; }

private:
    /// False when `until` comes first.
    bool Await(short event, Clock::time_point until) const {
        pollfd watched{.fd = handle, .events = event, .revents = 0};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            const int ready = poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 0)));
            if (ready >= 0 || errno != EINTR) return ready > 0;
        }
    }

    void Address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (name(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size())) {
            return;
        }
        ip = text.data();
        port = ntohs(address.sin_port);
    }

    const socket_t handle;
    const Clock::time_point deadline;
    std::array<char, 4096> buffer;  // The library reads the head a byte at a time.
    std::size_t next = 0, end = 0;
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

/// The library's own stop() is lost when it comes before the first accept, and waits seconds for a silent client.
/// This server keeps track of its sockets, so that it can hang up on them.
class HttpListener::Server : private httplib::Server {
public:
    explicit Server(const HttpListener::Handler& handler) {
        new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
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
        if (!acceptor.joinable()) return;
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        shutdown(listening, SHUT_RDWR);
        {
            const std::lock_guard lock(mutex);
            isStopping = true;
            for (const socket_t client : clients) shutdown(client, SHUT_RDWR);
        }
        acceptor.join();
        close(listening);
    }

    /// Returns the port taken. Clients can connect as soon as it returns.
    int Start(int port) {
        const int taken = port == 0 ? bind_to_any_port(kLoopback) : bind_to_port(kLoopback, port) ? port : -1;
        if (taken < 0) {
            throw std::runtime_error(
                fmt::format("Cannot listen on {}:{}: the port is in use or not allowed", kLoopback, port));
        }
        ::listen(svr_sock_, SOMAXCONN);  // The library's queue of five makes a burst of calls wait for a second.
        acceptor = std::thread([this] { listen_after_bind(); });
        return taken;
    }

private:
    bool process_and_close_socket(socket_t client) override {
        bool isServed = false;
        if (Admit(client)) {
            Connection connection(client);
            bool isClosed = false;
            isServed = process_request(connection, /*close_connection=*/true, isClosed, nullptr);
        }
        const std::lock_guard lock(mutex);
        clients.erase(client);
        shutdown(client, SHUT_RDWR);
        close(client);
        return isServed;
    }

    bool Admit(socket_t client) {
        const std::lock_guard lock(mutex);
        clients.insert(client);
        return !isStopping;
    }

    std::mutex mutex;  // Guards clients and isStopping.
    std::set<socket_t> clients;
    bool isStopping = false;
    std::thread acceptor;
};

HttpListener::HttpListener(int port, Handler handler)
    : server(std::make_unique<Server>(handler)), port(server->Start(port)) {}

HttpListener::~HttpListener() = default;

}  // namespace server
