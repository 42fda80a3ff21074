/*
 * Plays a server by hand on blocking sockets, and turns frames into bytes and back. A TCP peer
 * accepts its client on the first use that needs one and keeps it until HangUp. A UDP peer works
 * on its bound socket and must receive before it sends, since a datagram received is how it learns
 * the client's port. Integers in a frame have their highest byte first.
 */
#include "support/loopback_peer.h"

#include <cerrno>
#include <system_error>
#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using ByteList = std::vector<std::uint8_t>;

constexpr timeval kPatience{.tv_sec = 30};
// The head is six integers of 4 bytes and one type byte, 25 in all.
constexpr std::size_t kBodyOffset = 25;

template <class Result>
Result Checked(Result result, const char* call) {
    // An expired wait also comes back negative, so it is thrown here like any other error, with
    // the call's name in the message.
    if (result < 0) throw std::system_error(errno, std::generic_category(), call);
    return result;
}

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

sockaddr* Generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

void BoundWaits(int socket) {
    // On a listener the receive timeout limits accept as well.
    for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) {
        Checked(setsockopt(socket, SOL_SOCKET, option, &kPatience, sizeof kPatience), "setsockopt");
    }
}

/// A socket on a free loopback port, and that port.
std::pair<int, int> Bound(LoopbackPeer::Kind kind) {
    const int bound =
        Checked(socket(AF_INET, (kind == LoopbackPeer::tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0), "socket");
    // Port 0 lets the kernel choose a free one, which getsockname then reports.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    Checked(bind(bound, Generic(address), size), "bind");
    Checked(getsockname(bound, Generic(address), &size), "getsockname");
    return {bound, ntohs(address.sin_port)};
}

// The caller must make sure that four bytes follow `at`.
std::int32_t IntAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

void AppendInt(ByteList& bytes, std::int64_t value) {
    // Each push keeps only the low 8 bits of the shifted value: 300 becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(value >> shift);
}

}  // namespace

ByteList FromHex(std::string_view digits) {
    ByteList bytes;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A pair of digits moves `i` on by two, here and in the loop, and a blank by one, so
        // blanks may stand between pairs but not inside one.
        if (digits[i] != ' ') bytes.push_back(std::stoi(std::string{digits.substr(i++, 2)}, nullptr, 16));
    }
    return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, " "));
}

std::int32_t WireFrame::Hash(std::string_view name) {
    std::uint32_t hash = 0;
    // Multiplies by 31 and adds the letter: "ab" gives 97 * 31 + 98 = 3105. Being unsigned, the
    // sum wraps around on overflow.
    for (const char letter : name) hash = (hash << 5) - hash + letter;
    return hash;
}

WireFrame WireFrame::Parse(std::span<const std::uint8_t> frame) {
    const auto size = std::ssize(frame);
    // The size is checked first, which keeps the later reads in range. The first integer does not
    // count itself: a frame with a body of one byte has 26 bytes, begins with 22 and states a body
    // of 1.
    if (frame.size() < kBodyOffset || IntAt(frame, 0) != size - 4 || IntAt(frame, 4) != 13 || IntAt(frame, 17) != 0 ||
        IntAt(frame, 21) != size - int{kBodyOffset}) {
        throw std::runtime_error("Not a frame: " + ToHex(frame));
    }
    return {IntAt(frame, 8), frame[12], IntAt(frame, 13), ToHex(frame.subspan(kBodyOffset))};
}

ByteList WireFrame::Bytes() const {
    const ByteList content = FromHex(body);
    ByteList frame;
    AppendInt(frame, 21 + content.size());
    AppendInt(frame, 13);
    AppendInt(frame, hash);
    frame.push_back(type);
    AppendInt(frame, seqid);
    AppendInt(frame, 0);
    AppendInt(frame, content.size());
    frame.insert(frame.end(), content.begin(), content.end());
    return frame;
}

LoopbackPeer::LoopbackPeer(Kind kind) : kind(kind) {
    std::tie(listener, port) = Bound(kind);
    BoundWaits(listener);
    // From here on a client can connect, even before Connection accepts it.
    if (kind == tcp) Checked(listen(listener, SOMAXCONN), "listen");
}

LoopbackPeer::~LoopbackPeer() {
    if (accepted >= 0) close(accepted);
    close(listener);
}

int LoopbackPeer::Connection() {
    if (accepted < 0) {
        accepted = Checked(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), "accept");
        BoundWaits(accepted);
        const int on = 1;
        // Small frames then go out at once instead of waiting to be joined with later ones.
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return accepted;
}

std::optional<ByteList> LoopbackPeer::Receive(std::size_t count) {
    if (kind == udp) {
        // Large enough for any datagram, so none is cut short. `count` plays no part over UDP, and
        // an empty datagram gives an empty list, not nothing.
        std::uint8_t datagram[65536];
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const auto length = Checked(recvfrom(listener, datagram, sizeof datagram, 0, Generic(sender), &size), "recv");
        clientPort = ntohs(sender.sin_port);
        return ByteList(datagram, datagram + length);
    }
    ByteList bytes(count);
    for (std::size_t done = 0; done < count;) {
        const auto length = recv(Connection(), bytes.data() + done, count - done, 0);
        // A close part-way drops the bytes read so far, and a reset counts as a close. Other
        // failures, a timeout among them, throw below.
        if (length == 0 || (length < 0 && errno == ECONNRESET)) return std::nullopt;
        done += Checked(length, "recv");
    }
    return bytes;
}

void LoopbackPeer::Send(std::span<const std::uint8_t> bytes) {
    if (kind == udp) {
        sockaddr_in client = Loopback(clientPort);
        Checked(sendto(listener, bytes.data(), bytes.size(), 0, Generic(client), sizeof client), "sendto");
    } else {
        Checked(send(Connection(), bytes.data(), bytes.size(), MSG_NOSIGNAL), "send");
    }
}

void LoopbackPeer::HangUp() {
    // Accepts a client that is still waiting, so that there is a connection to close. The -1 left
    // behind makes the next use accept again and keeps the destructor from closing twice.
    Connection();
    close(std::exchange(accepted, -1));
}

UnusedPort::UnusedPort(LoopbackPeer::Kind kind) {
    // Bound, which keeps the port from everybody else, but not listening. A datagram socket connected to itself
    // takes datagrams from itself alone; the kernel reports any other sender's as unreachable.
    std::tie(holder, port) = Bound(kind);
    if (kind == LoopbackPeer::udp) {
        sockaddr_in self = Loopback(port);
        Checked(connect(holder, Generic(self), sizeof self), "connect");
    }
}

UnusedPort::~UnusedPort() {
    close(holder);
}

WireFrame LoopbackPeer::ReceiveFrame() {
    // Over UDP this is already the whole datagram. Over TCP it is only the length, which tells how
    // many bytes are still to be read.
    ByteList frame = Receive(4).value();
    if (kind == tcp) {
        const ByteList rest = Receive(IntAt(frame, 0)).value();
        frame.insert(frame.end(), rest.begin(), rest.end());
    }
    return WireFrame::Parse(frame);
}
