/*
 * Gives TCP and UDP sockets blocking calls with time limits. `Connect` runs the Asio context until
 * the attempt ends, then makes the socket non-blocking. From then on `Read` and `Write` go through
 * `State::Await`, which tries the transfer and sleeps in `poll` between tries. `Close` sets a flag
 * and shuts the socket down, which wakes a sleeping thread so that it sees the flag and fails.
 */
#include "realtime/base/socket.h"

#include <atomic>
#include <limits>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <poll.h>

#include "realtime/base/errors.h"

namespace Quarn::Rpc {
namespace {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;
using asio::ip::udp;

[[noreturn]] void Fail(std::errc code) {
    throw std::system_error(std::make_error_code(code));
}

Clock::time_point DeadlineAfter(Socket::Timeout limit) {
    // A limit of zero or less becomes the greatest time point, which `Poll` takes as waiting for
    // ever.
    return limit > Socket::kNoTimeout ? Clock::now() + limit : Clock::time_point::max();
}

tcp::resolver::results_type LookUp(const std::string& host) {
    asio::io_context context;
    // With no service named, the entries carry port 0, so callers take only the address.
    return tcp::resolver{context}.resolve(host, "", tcp::resolver::flags{});
}

}  // namespace

IpEndpoint IpEndpoint::Parse(const std::string& address, int port) {
    std::error_code error;
    const auto parsed = asio::ip::make_address(address, error);
    if (error) throw FormatError("Not an IP address: " + address);
    if (port < 0 || port > std::numeric_limits<std::uint16_t>::max()) {
        throw FormatError("Not a port: " + std::to_string(port));
    }
    // Storing the parsed form gives equal addresses equal text for `operator==`: "0:0:0:0:0:0:0:1"
    // becomes "::1".
    return {parsed.to_string(), port};
}

std::string IpEndpoint::Resolve(const std::string& host) {
    return LookUp(host).begin()->endpoint().address().to_string();
}

struct Socket::State {
    explicit State(Kind kind) : kind(kind) {}

    /// Runs `operation` on whichever socket this is.
    template <class Operation>
    auto With(Operation operation) {
        // Both branches are compiled, so `operation` must accept either socket type and return the
        // same type for both.
        return kind == Kind::Tcp ? operation(stream) : operation(datagrams);
    }

    /// Repeats a non-blocking `transfer` until it moves something, waiting for `event` in between. Asio's own
    /// blocking calls cannot be given a time-out.
    template <class Transfer>
    std::size_t Await(short event, Clock::time_point deadline, Transfer transfer) {
        while (!closed) {
            std::error_code error;
            const std::size_t count = With([&](auto& socket) { return transfer(socket, error); });
            // After `Close` a receive may report the end of the stream. This check turns that into
            // `operation_canceled`, so that a reader can tell it from the peer's ending.
            if (count == 0 && closed) break;
            if (!error) return count;
            if (error != asio::error::would_block) {
                // An error on one datagram does not end a UDP socket, so only TCP loses its
                // connected state.
                if (kind == Kind::Tcp) connected = false;
                if (error == asio::error::eof) return 0;
                throw std::system_error(error);
            }
            Poll(event, deadline);
        }
        Fail(std::errc::operation_canceled);
    }

    void Poll(short event, Clock::time_point deadline) {
        int wait = -1;
        if (deadline != Clock::time_point::max()) {
            // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as timed out.
            wait = static_cast<int>(std::chrono::ceil<Timeout>(deadline - Clock::now()).count());
            if (wait <= 0) Fail(std::errc::timed_out);
        }
        // The result of `poll` is not needed: whether it was readiness, a signal or the time
        // limit, `Await` tries the transfer again, and the next `Poll` throws if the deadline has
        // passed.
        pollfd watch{.fd = With([](auto& socket) { return socket.native_handle(); }), .events = event};
        ::poll(&watch, 1, wait);
    }

    const Kind kind;
    // Declared before the sockets, which are built on it and must be destroyed first.
    asio::io_context context;
    tcp::socket stream{context};
    udp::socket datagrams{context};
    std::atomic<bool> connected = false;
    std::atomic<bool> closed = false;
    std::atomic<Timeout> receiveTimeout = kNoTimeout;
    std::atomic<Timeout> sendTimeout = kNoTimeout;
};

Socket::Socket(Kind kind) : state(std::make_unique<State>(kind)) {}

Socket::~Socket() = default;

void Socket::Open(const IpEndpoint& peer) {
    if (state->With([](auto& socket) { return socket.is_open(); })) return;
    const bool v4 = asio::ip::make_address(peer.address).is_v4();
    if (state->kind == Kind::Tcp) {
        state->stream.open(v4 ? tcp::v4() : tcp::v6());
        state->stream.set_option(tcp::no_delay{true});
    } else {
        state->datagrams.open(v4 ? udp::v4() : udp::v6());
        state->datagrams.set_option(udp::socket::receive_buffer_size{kMaxDatagram});
    }
}

void Socket::Connect(const IpEndpoint& peer, Timeout limit) {
    Open(peer);
    const auto address = asio::ip::make_address(peer.address);
    state->With([&](auto& socket) {
        std::error_code outcome;
        socket.async_connect({address, static_cast<std::uint16_t>(peer.port)},
                             [&outcome](std::error_code error) { outcome = error; });
        // A context that has run out of work stays stopped, so a second attempt on this socket
        // needs the restart.
        state->context.restart();
        // `run_for` returns 0 if the handler has not run within the limit. The cancelled connect
        // then completes in `run` below with `operation_aborted`, reported as a time-out. `run`
        // must finish before this scope ends, because the handler writes to `outcome`.
        if (limit > kNoTimeout && state->context.run_for(limit) == 0) socket.cancel();
        state->context.run();
        if (outcome) {
            // Lets the next `Connect` open a fresh socket, perhaps of the other IP version, as
            // `ConnectByName` may need.
            socket.close();
            if (outcome == asio::error::operation_aborted) Fail(std::errc::timed_out);
            throw std::system_error(outcome);
        }
        // Without this, Asio would itself wait inside a transfer, and the deadline in `Await`
        // would have no effect.
        socket.non_blocking(true);
    });
    state->connected = true;
}

void Socket::ConnectByName(const std::string& host, int port) {
    const auto found = LookUp(host);
    for (auto entry = found.begin(); !Connected(); ++entry) {
        try {
            Connect(IpEndpoint::Parse(entry->endpoint().address().to_string(), port));
        } catch (const std::system_error&) {
            // The failure of the last address goes to the caller, so the loop never steps past the
            // end.
            if (std::next(entry) == found.end()) throw;
        }
    }
}

bool Socket::Connected() const {
    return state->connected;
}

IpEndpoint Socket::LocalEndpoint() const {
    return state->With([](auto& socket) {
        const auto local = socket.local_endpoint();
        return IpEndpoint{local.address().to_string(), local.port()};
    });
}

void Socket::SetTimeout(Timeout limit) {
    state->receiveTimeout = limit;
    SetSendTimeout(limit);
}

void Socket::SetSendTimeout(Timeout limit) {
    state->sendTimeout = limit;
}

int Socket::Read(std::span<std::uint8_t> buffer) {
    const auto receive = [buffer](auto& socket, std::error_code& error) {
        return socket.receive(asio::buffer(buffer.data(), buffer.size()), 0, error);
    };
    return static_cast<int>(state->Await(POLLIN, DeadlineAfter(state->receiveTimeout), receive));
}

void Socket::Write(ByteView bytes) {
    const auto send = [&bytes](auto& socket, std::error_code& error) {
        return socket.send(asio::buffer(bytes.data(), bytes.size()), 0, error);
    };
    // One deadline covers the whole write, however many partial sends it takes.
    const auto deadline = DeadlineAfter(state->sendTimeout);
    do {  // An empty datagram is sent too.
        bytes = bytes.subspan(state->Await(POLLOUT, deadline, send));
    } while (!bytes.empty());
}

void Socket::Close() {
    state->connected = false;
    // Only the first call shuts the socket down. An error from that, as on a socket that was never
    // connected, is ignored.
    if (state->closed.exchange(true)) return;
    std::error_code alreadyDown;
    state->With([&](auto& socket) { socket.shutdown(asio::socket_base::shutdown_both, alreadyDown); });
}

}  // namespace Quarn::Rpc
