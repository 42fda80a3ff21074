#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Bytes from hexadecimal digits, blanks ignored; and back, as "0A FF".
std::vector<std::uint8_t> FromHex(std::string_view digits);
std::string ToHex(std::span<const std::uint8_t> bytes);

/// A frame of the realtime protocol, put together and taken apart without the library.
struct WireFrame {
    static constexpr int kCall = 1, kReply = 2, kFailure = 3, kOneway = 4, kHeartbeat = 5;

    /// For ASCII names.
    static std::int32_t Hash(std::string_view name);
    static WireFrame Parse(std::span<const std::uint8_t> frame);
    std::vector<std::uint8_t> Bytes() const;

    std::int32_t hash = 0;
    int type = kCall;
    std::int32_t seqid = 0;
    std::string body = "00";  ///< In hexadecimal.
};

/// A server on a free loopback port, on bare sockets, that a test works by hand. It talks to one client at a time.
/// Whatever waits gives up after half a minute and throws.
class LoopbackPeer {
public:
    enum Kind { tcp, udp };
    static constexpr const char* kAddress = "127.0.0.1";

    explicit LoopbackPeer(Kind kind);
    LoopbackPeer(const LoopbackPeer&) = delete;
    ~LoopbackPeer();

    int Port() const { return port; }

    /// Over TCP, `count` bytes; over UDP, the next datagram. Nothing once the client has closed.
    std::optional<std::vector<std::uint8_t>> Receive(std::size_t count = 0);
    /// Over UDP, to whoever sent the last datagram.
    void Send(std::span<const std::uint8_t> bytes);
    /// Closes the TCP connection; the next use accepts another.
    void HangUp();

    /// Throws when the client closes first.
    WireFrame ReceiveFrame();
    void Send(const WireFrame& frame) { Send(frame.Bytes()); }
    void Reply(const WireFrame& call, std::string body) { Send({0, WireFrame::kReply, call.seqid, std::move(body)}); }

private:
    int Connection();

    const Kind kind;
    int listener = -1;
    int accepted = -1;
    int port = 0;
    int clientPort = 0;
};

/// A loopback port that answers nothing: a connection to it is refused, and a datagram sent to it is reported
/// unreachable. It is held for as long as this lives, so that no other program can start to listen on it.
class UnusedPort {
public:
    explicit UnusedPort(LoopbackPeer::Kind kind);
    UnusedPort(const UnusedPort&) = delete;
    ~UnusedPort();

    int Port() const { return port; }

private:
    int holder = -1;
    int port = 0;
};
