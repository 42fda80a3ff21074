/*
 * Supplies the in-memory ends of a message: one transport gathers an encoded body, one serves a
 * body for decoding, and one gathers writes in front of another transport. The first two work in
 * one direction and throw in the other. Closing sets a flag that RequireBuffer checks before the
 * bytes are used.
 */
#include "realtime/transport/memory_transports.h"

#include "realtime/transport/socket_transports.h"

namespace Quarn::Rpc::inline Tcp::inline Transport {
namespace {

void Append(Bytes& buffer, ByteView bytes) {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

}  // namespace

void MemoryTransport::Open() {
    throw NotImplementedError("A memory transport is not opened");
}

void MemoryTransport::RequireBuffer() const {
    if (closed) throw TTransportException(TTransportException::ExceptionType::NotOpen, "Cannot use a closed buffer");
}

int RpcBodyEndodeTransport::Read(std::span<std::uint8_t>, int, int) {
    throw NotImplementedError("An encoding transport is not read");
}

void RpcBodyEndodeTransport::Write(ByteView source, int offset, int length) {
    RequireBuffer();
    Append(buffer, Slice(source, offset, length));
}

// Copies what fits and moves the view past it. With 3 bytes left, a read of 8 returns 3 and the
// next returns 0, which ReadAll reports as the end of input.
int RpcBodyDecodeTransport::Read(std::span<std::uint8_t> target, int offset, int length) {
    RequireBuffer();
    const auto room = Slice(target, offset, length);
    const std::size_t count = std::min(room.size(), buffer.size());
    std::ranges::copy(buffer.first(count), room.begin());
    buffer = buffer.subspan(count);
    return static_cast<int>(count);
}

void RpcBodyDecodeTransport::Write(ByteView, int, int) {
    throw NotImplementedError("A decoding transport is not written");
}

// Bytes not yet flushed are not passed on.
void BufferIOStreamTransport::Close() {
    transport->Close();
    Dispose();
}

int BufferIOStreamTransport::Read(std::span<std::uint8_t> target, int offset, int length) {
    return transport->Read(target, offset, length);
}

void BufferIOStreamTransport::Write(ByteView source, int offset, int length) {
    RequireBuffer();
    Append(buffer, Slice(source, offset, length));
}

// The buffer is emptied last, so if the inner transport throws, the bytes stay until Reset or a
// later flush.
void BufferIOStreamTransport::Flush() {
    RequireBuffer();
    transport->Write(buffer);
    transport->Flush();
    Reset();
}

std::string BufferIOStreamTransport::getFromAddress() const {
    // Gives the host the UDP transport was made with, not the sender of a datagram.
    const auto* udp = dynamic_cast<const TUdp*>(transport.get());
    if (!udp) throw InvalidCastError("Not a UDP transport");
    return udp->Host();
}

}  // namespace Quarn::Rpc::inline Tcp::inline Transport
