#pragma once

#include <atomic>
#include <memory>

#include "realtime/transport/transport.h"

namespace Quarn::Rpc::inline Tcp::inline Transport {

/// A transport whose bytes are in memory. Once closed, it can be neither read nor written.
class MemoryTransport : public TTransport {
public:
    void Dispose() override { closed = true; }
    bool IsOpen() const override { return true; }
    void Open() override;
    void Close() override { Dispose(); }

protected:
    void RequireBuffer() const;

private:
    std::atomic<bool> closed = false;
};

/// Collects a message body as it is encoded.
class RpcBodyEndodeTransport : public MemoryTransport {
public:
    using TTransport::Write;
    int Read(std::span<std::uint8_t> target, int offset, int length) override;
    void Write(ByteView source, int offset, int length) override;
    std::optional<Bytes> GetBuffer() const override { return buffer; }

private:
    Bytes buffer;
};

/// Serves a message body as it is decoded. The bytes must outlive it.
class RpcBodyDecodeTransport : public MemoryTransport {
public:
    explicit RpcBodyDecodeTransport(ByteView bytes) : buffer(bytes) {}

    using TTransport::Write;
    int Read(std::span<std::uint8_t> target, int offset, int length) override;
    std::optional<int> Remaining() const override { return static_cast<int>(buffer.size()); }
    void Write(ByteView source, int offset, int length) override;

private:
    ByteView buffer;  // The unread part.
};

/// Collects writes and passes them on in one piece at each flush, so that a frame is one segment or one datagram.
/// Reads go straight through.
class BufferIOStreamTransport : public MemoryTransport {
public:
    explicit BufferIOStreamTransport(std::unique_ptr<TTransport> inner) : transport(std::move(inner)) {}

    bool IsOpen() const override { return transport->IsOpen(); }
    void Open() override { transport->Open(); }
    void Close() override;

    int Read(std::span<std::uint8_t> target, int offset, int length) override;
    std::optional<int> Remaining() const override { return transport->Remaining(); }
    void NextFrame() override { transport->NextFrame(); }

    using TTransport::Write;
    void Write(ByteView source, int offset, int length) override;
    void Flush() override;
    /// Drops what has been written since the last flush.
    void Reset() { buffer.clear(); }

    /// The server's address. Only for a UDP transport.
    std::string getFromAddress() const;

private:
    Bytes buffer;
    const std::unique_ptr<TTransport> transport;
};

}  // namespace Quarn::Rpc::inline Tcp::inline Transport
