#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "realtime/base/bytes.h"

namespace Quarn::Rpc {

/// An IP address and a port.
struct IpEndpoint {
    std::string address;
    int port = 0;

    /// Throws `FormatError` unless `address` is an IP address literal and `port` fits 16 bits.
    static IpEndpoint Parse(const std::string& address, int port);
    /// The first address of a host, by name lookup.
    static std::string Resolve(const std::string& host);

    bool operator==(const IpEndpoint&) const = default;
};

/// A blocking run of bytes.
class Stream {
public:
    virtual ~Stream() = default;
    /// Waits for at least one byte; 0 is the end of the stream.
    virtual int Read(std::span<std::uint8_t> buffer) = 0;
    virtual void Write(ByteView bytes) = 0;
    virtual void Flush() {}
    virtual void Close() = 0;
};

/// A blocking client socket. Once it is connected, one thread may read while another writes, and any may close it.
/// Failures are `std::system_error`; a time-out has the code `std::errc::timed_out`.
///
/// Over TCP small writes leave at once. Over UDP each read and each write is one datagram.
class Socket final : public Stream {
public:
    enum class Kind { Tcp, Udp };
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kNoTimeout{0};
    static constexpr int kMaxDatagram = 65536;

    explicit Socket(Kind kind);
    ~Socket() override;

    /// Takes a socket from the system that can reach `peer`. `Connect` does so where it has not been done.
    void Open(const IpEndpoint& peer);
    void Connect(const IpEndpoint& peer, Timeout limit = kNoTimeout);
    /// Tries each address of a host in turn.
    void ConnectByName(const std::string& host, int port);

    /// False before `Connect`, after `Close`, and once a TCP stream has been seen to end or break.
    bool Connected() const;
    IpEndpoint LocalEndpoint() const;

    /// Bounds each read and each write.
    void SetTimeout(Timeout limit);
    void SetSendTimeout(Timeout limit);

    int Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;
    /// Makes blocked and later calls fail. The descriptor is given back by the destructor, when no thread can be
    /// using it any more.
    void Close() override;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Quarn::Rpc
