#include "server/http_listener.h"

#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "server/rules.h"

namespace server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kWorkers = 8;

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
            if (in.is_multipart_form_data() || ReadBody(reader, request)) Write(handler(request), out);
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
        const auto serve = [this](httplib::Stream& stream) {
            bool isClosed = false;
            return process_request(stream, /*close_connection=*/true, isClosed, nullptr);
        };
        const bool isServed =
            Admit(client) && httplib::detail::process_client_socket(client, read_timeout_sec_, read_timeout_usec_,
                                                                    write_timeout_sec_, write_timeout_usec_, serve);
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
