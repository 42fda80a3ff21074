/*
 * Runs the TCP, UDP and buffered transports against a LoopbackPeer and pins what they send, return
 * and throw. ReadHex asks for an exact count, so a stream or datagram that is too short shows up
 * as an exception. The TCP tests follow sockets from refused opens to use after Close, while the
 * UDP test is about where datagrams begin and end.
 */
#include "realtime/rpc_test_kit.h"
#include "realtime/transport/memory_transports.h"
#include "realtime/transport/socket_transports.h"

namespace Quarn::Rpc {
namespace {

constexpr auto kLoopback = LoopbackPeer::kAddress;

std::string ReadHex(TTransport& transport, int count) {
    Bytes bytes(count);
    transport.ReadAll(bytes, 0, count);
    return ToHex(bytes);
}

TEST(TcpTransport, SaysWhyItCannotOpen) {
    EXPECT_THAT([] { TSocket("", 34).Open(); }, FailsWith("Cannot open null host"));
    EXPECT_THAT([] { TSocket(kLoopback, 0).Open(); }, FailsWith("Cannot open without port"));
    EXPECT_THROW(TSocket(kLoopback, UnusedPort{LoopbackPeer::tcp}.Port()).Open(), std::system_error);
}

TEST(TcpTransport, OpensByNameTimesOutAndCloses) {
    LoopbackPeer peer{LoopbackPeer::tcp};
    TSocket socket{"localhost", peer.Port()};
    socket.Open();
    EXPECT_THAT([&] { socket.Open(); }, FailsWith("Socket already connected"));
    EXPECT_EQ(socket.GetFromAddress(), kLoopback);

    // Nothing has been sent yet, so this read can end only by its timeout. The reads that follow
    // show that the socket survives it.
    socket.SetTimeout(20);
    EXPECT_THROW(ReadHex(socket, 1), std::system_error);
    socket.SetTimeout(0);
    peer.Send(FromHex("01 02 03"));
    peer.HangUp();
    EXPECT_EQ(ReadHex(socket, 2), "01 02");
    // One byte of the three is left, so a read of two meets the end of the stream.
    EXPECT_THAT([&] { ReadHex(socket, 2); }, FailsWith("Cannot read, Remote side has closed"));

    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_THAT([&] { ReadHex(socket, 1); }, FailsWith("Cannot read from null inputstream"));
    EXPECT_THAT([&] { socket.Write(Bytes{1}); }, FailsWith("Cannot write to null outputstream"));
    EXPECT_THAT([&] { socket.Flush(); }, FailsWith("Cannot flush null outputstream"));
}

TEST(UdpTransport, SendsOneDatagramForEachFlushAndNeverReadsAcrossTwo) {
    EXPECT_THROW(TUdp("localhost", 1), FormatError);
    EXPECT_THAT([] { TUdp(kLoopback, 1).Write(Bytes{1, 2}, 1, 1); }, FailsWith("off must to be 0！"));

    LoopbackPeer peer{LoopbackPeer::udp};
    BufferIOStreamTransport transport{std::make_unique<TUdp>(kLoopback, peer.Port())};
    transport.Open();
    EXPECT_FALSE(transport.IsOpen());
    EXPECT_EQ(transport.getFromAddress(), kLoopback);
    // Reset drops the 09. The two writes after it leave as one datagram at the first flush, and
    // the second flush still sends an empty one.
    transport.Write(Bytes{9});
    transport.Reset();
    transport.Write(Bytes{1});
    transport.Write(Bytes{2});
    transport.Flush();
    transport.Flush();
    EXPECT_EQ(ToHex(peer.Receive().value()), "01 02");
    EXPECT_EQ(ToHex(peer.Receive().value()), "");

    for (const char* datagram : {"01 02 03", "04 05", "06"}) peer.Send(FromHex(datagram));
    EXPECT_EQ(ReadHex(transport, 1), "01");
    EXPECT_EQ(ReadHex(transport, 1), "02");
    // One byte, 03, is left of the first datagram. This read drops it and takes 04 05 whole; the
    // last one needs two bytes and finds one.
    EXPECT_EQ(ReadHex(transport, 2), "04 05");
    EXPECT_THROW(ReadHex(transport, 2), std::out_of_range);
}

}  // namespace
}  // namespace Quarn::Rpc
