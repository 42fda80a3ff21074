#pragma once

#include <memory>
#include <optional>

#include "realtime/base/bytes.h"
#include "realtime/base/errors.h"

namespace Quarn::Rpc {

struct TTransportException : RpcError {
    enum class ExceptionType { Unknown, NotOpen, AlreadyOpen, TimedOut, EndOfFile };

    TTransportException(ExceptionType type, const std::string& message) : RpcError(message), Type(type) {}

    static TTransportException EndOfInput() {
        return {ExceptionType::EndOfFile, "Cannot read, Remote side has closed"};
    }

    ExceptionType Type;
};

/// What a protocol reads from and writes to.
class TTransport {
public:
    TTransport() = default;
    TTransport(const TTransport&) = delete;
    virtual ~TTransport() = default;

    /// Gives up what the transport holds, ahead of its destruction.
    virtual void Dispose() = 0;
    virtual bool IsOpen() const = 0;
    bool Peek() const { return IsOpen(); }
    virtual void Open() = 0;
    /// May come from any thread, and makes a blocked read fail.
    virtual void Close() = 0;

    /// Reads up to `length` bytes and returns their count; 0 at the end.
    virtual int Read(std::span<std::uint8_t> buffer, int offset, int length) = 0;
    /// Reads exactly `length` bytes.
    void ReadAll(std::span<std::uint8_t> buffer, int offset, int length);
    /// How many bytes of the current body or datagram are unread. A stream cannot tell.
    virtual std::optional<int> Remaining() const { return std::nullopt; }
    /// Drops what is left of the current datagram, so that the next read starts a frame.
    virtual void NextFrame() {}

    void Write(ByteView buffer) { Write(buffer, 0, static_cast<int>(buffer.size())); }
    virtual void Write(ByteView buffer, int offset, int length) = 0;
    virtual void Flush() {}
    /// For a transport that flushes in the background. The others start nothing and return an empty handle.
    using FlushHandle = std::shared_ptr<void>;
    virtual FlushHandle BeginFlush() { return nullptr; }
    virtual void EndFlush(const FlushHandle&) {}
    /// All that has been written, from a transport that keeps it.
    virtual std::optional<Bytes> GetBuffer() const { return std::nullopt; }
};

}  // namespace Quarn::Rpc
