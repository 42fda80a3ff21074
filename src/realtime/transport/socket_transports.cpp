/*
 * Connects the transport interface to streams, TCP sockets and UDP sockets. Sockets and streams
 * sit in Synced slots as shared pointers: a reader or writer takes its own copy of the pointer,
 * while Close empties the slot and closes what was in it. That lets one thread close a transport
 * while another is blocked in it. TSocket fills its slots in Open, whereas TUdp already makes its
 * socket in the constructor.
 */
#include "realtime/transport/socket_transports.h"

#include "realtime/base/rpc_log.h"

namespace Quarn::Rpc {
namespace {

using enum TTransportException::ExceptionType;

void CheckBeforeOpening(bool isOpen, const std::string& host, int port) {
    if (isOpen) throw TTransportException(AlreadyOpen, "Socket already connected");
    if (host.empty()) throw TTransportException(NotOpen, "Cannot open null host");
    if (port <= 0) throw TTransportException(NotOpen, "Cannot open without port");
}

// The returned pointer keeps the object alive for the whole call, even if Close empties the slot
// meanwhile.
template <class T>
std::shared_ptr<T> Require(const Synced<std::shared_ptr<T>>& slot, const char* complaint) {
    auto held = slot.Get();
    if (!held) throw TTransportException(NotOpen, complaint);
    return held;
}

// The slot is emptied before the close, so of two threads closing at once only one gets the
// object.
template <class T>
void CloseAndForget(Synced<std::shared_ptr<T>>& slot) {
    if (const auto held = slot.Set(nullptr)) held->Close();
}

}  // namespace

TStreamTransport::TStreamTransport(std::shared_ptr<Stream> input, std::shared_ptr<Stream> output) {
    inputStream.Set(std::move(input));
    outputStream.Set(std::move(output));
}

void TStreamTransport::Close() {
    CloseAndForget(inputStream);
    CloseAndForget(outputStream);
}

int TStreamTransport::Read(std::span<std::uint8_t> buffer, int offset, int length) {
    return Require(inputStream, "Cannot read from null inputstream")->Read(Slice(buffer, offset, length));
}

void TStreamTransport::Write(ByteView buffer, int offset, int length) {
    Require(outputStream, "Cannot write to null outputstream")->Write(Slice(buffer, offset, length));
}

void TStreamTransport::Flush() {
    Require(outputStream, "Cannot flush null outputstream")->Flush();
}

bool TSocket::IsOpen() const {
    const auto socket = client.Get();
    return socket && socket->Connected();
}

void TSocket::Open() {
    // A socket that has lost its connection does not count as open, so Open may be called again to
    // replace it.
    CheckBeforeOpening(IsOpen(), host, port);
    const auto socket = std::make_shared<Socket>(Socket::Kind::Tcp);
    socket->SetTimeout(timeout);
    socket->ConnectByName(host, port);
    // The slots are filled only once the connection stands; a failed attempt leaves them as they
    // were.
    client.Set(socket);
    inputStream.Set(socket);
    outputStream.Set(socket);
}

void TSocket::Close() {
    // All three slots hold the same socket after Open, so Socket::Close is called on it repeatedly
    // and must allow that.
    TStreamTransport::Close();
    CloseAndForget(client);
}

void TSocket::SetTimeout(int milliseconds) {
    // Kept for the next Open as well as applied to the current socket.
    timeout = Socket::Timeout{milliseconds};
    if (const auto socket = client.Get()) socket->SetTimeout(timeout);
}

std::string TSocket::GetFromAddress() const {
    return Require(client, "Socket is not connected")->LocalEndpoint().address;
}

// Parses this->host because the parameter has been moved from. This relies on host being declared
// before ep.
TUdp::TUdp(std::string host, int port) : host(std::move(host)), port(port), ep(IpEndpoint::Parse(this->host, port)) {
    InitSocket();
}

void TUdp::InitSocket() {
    try {
        auto socket = std::make_shared<Socket>(Socket::Kind::Udp);
        socket->Open(ep);
        client.Set(std::move(socket));
    } catch (const std::system_error&) {
        RpcLog(LogTo::Error, FailureText());
        RpcLog(LogTo::RemoteInfo, "InitSocket:" + FailureText());
    }
}

void TUdp::Open() {
    // IsOpen is false for UDP, so this checks just the host and port, and Open may be repeated.
    CheckBeforeOpening(IsOpen(), host, port);
    if (!client.Get()) InitSocket();
    Require(client, "Cannot open without a socket")->Connect(ep);
}

void TUdp::Close() {
    CloseAndForget(client);
}

int TUdp::Read(std::span<std::uint8_t> buffer, int offset, int length) {
    // Held while waiting for a datagram, so Remaining and NextFrame wait too. Close does not take
    // it and can still end the wait.
    std::scoped_lock lock{readMutex};
    // After a read of 4 from a 10-byte datagram, 6 are left: a read of 6 is served from them, but
    // a read of 8 drops them and waits for the next datagram. The minimum of 1 makes even a read
    // of length 0 wait when nothing is left.
    if (readBuffer.ReadableBytes() < std::max(length, 1)) {
        readBuffer.Dispose();
        const int size = Require(client, "Cannot read without a socket")->Read(arrival);
        readBuffer = ByteBuffer{ByteView{arrival}.first(size)};
    }
    readBuffer.ReadBytes(buffer, offset, length);
    return length;
}

std::optional<int> TUdp::Remaining() const {
    std::scoped_lock lock{readMutex};
    return readBuffer.ReadableBytes();
}

void TUdp::NextFrame() {
    std::scoped_lock lock{readMutex};
    readBuffer.Dispose();
}

void TUdp::Write(ByteView buffer, int offset, int length) {
    if (offset != 0) throw TTransportException(Unknown, "off must to be 0！");
    Require(client, "Cannot write without a socket")->Write(Slice(buffer, 0, length));
}

}  // namespace Quarn::Rpc
