#pragma once

#include <memory>
#include <mutex>

#include "realtime/base/socket.h"
#include "realtime/base/synced.h"
#include "realtime/frame/byte_buffer.h"
#include "realtime/transport/transport.h"

namespace Quarn::Rpc {

/// A transport over one stream to read and one to write, which may be the same.
class TStreamTransport : public TTransport {
public:
    TStreamTransport() = default;
    TStreamTransport(std::shared_ptr<Stream> input, std::shared_ptr<Stream> output);

    void Dispose() override { Close(); }
    bool IsOpen() const override { return true; }
    void Open() override {}
    void Close() override;

    using TTransport::Write;
    int Read(std::span<std::uint8_t> buffer, int offset, int length) override;
    void Write(ByteView buffer, int offset, int length) override;
    void Flush() override;

protected:
    Synced<std::shared_ptr<Stream>> inputStream;
    Synced<std::shared_ptr<Stream>> outputStream;
};

/// A TCP connection to a host, given by name or address.
class TSocket : public TStreamTransport {
public:
    TSocket(std::string host, int port) : host(std::move(host)), port(port) {}

    bool IsOpen() const override;
    void Open() override;
    void Close() override;

    std::shared_ptr<Socket> TcpClient() const { return client.Get(); }
    const std::string& Host() const { return host; }
    int Port() const { return port; }
    /// Bounds each read and write; 0 for no bound.
    void SetTimeout(int milliseconds);
    /// This end's address.
    std::string GetFromAddress() const;

private:
    Synced<std::shared_ptr<Socket>> client;
    const std::string host;
    const int port;
    Socket::Timeout timeout = Socket::kNoTimeout;
};

/// Datagrams to and from one server, given by its IP address. Each write is a datagram. A read is served from the
/// current datagram if that has enough left, and otherwise from the start of the next.
class TUdp : public TTransport {
public:
    TUdp(std::string host, int port);

    void Dispose() override { Close(); }
    /// Nothing tells whether a server is there, so the transport never claims to be open.
    bool IsOpen() const override { return false; }
    void Open() override;
    void Close() override;

    int Read(std::span<std::uint8_t> buffer, int offset, int length) override;
    std::optional<int> Remaining() const override;
    void NextFrame() override;
    using TTransport::Write;
    void Write(ByteView buffer, int offset, int length) override;

    std::shared_ptr<Socket> TcpClient() const { return client.Get(); }
    const std::string& Host() const { return host; }
    int Port() const { return port; }

private:
    void InitSocket();

    Synced<std::shared_ptr<Socket>> client;
    const std::string host;
    const int port;
    const IpEndpoint ep;

    mutable std::mutex readMutex;
    ByteBuffer readBuffer{0};
    Bytes arrival = Bytes(Socket::kMaxDatagram);
};

}  // namespace Quarn::Rpc
