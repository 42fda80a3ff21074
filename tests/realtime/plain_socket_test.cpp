/*
 * Checks the plain socket protocol from single values up to a live connection. DataStream turns
 * values into bytes and back, DataHolder cuts arriving bytes into message bodies, and ProtoManager
 * builds a response from a body and hands it to its handlers. SocketHelper joins these: requests
 * queue up until there is a connection, and sending and delivery each advance by one message per
 * stepped frame. The socket tests therefore count frames and watch a loopback TCP peer for what
 * came through.
 */
#include "realtime/rpc_test_kit.h"
#include "realtime/socket/proto_manager.h"
#include "realtime/socket/socket_helper.h"
#include "support/driver.h"

namespace {

using Quarn::Rpc::Bytes;
using testing::ElementsAre;

const std::string kTestA = "10000001 00000001 000009184E729FFF 000A 31323361626364E79A84";

TEST(DataStream, WritesAndReadsInEitherByteOrder) {
    // The byte order applies to numbers and to the two-byte length of a text, 0002 against 0200,
    // but not to the letters behind it.
    const std::pair<bool, const char*> cases[] = {
        {true, "00000001 0102 FF FFFFFFFFFFFFFFFE 0002 6869 01 78"},
        {false, "01000000 0201 FF FEFFFFFFFFFFFFFF 0200 6869 01 78"},
    };
    for (const auto& [bigEndian, bytes] : cases) {
        DataStream stream{bigEndian};
        stream.WriteSInt32(1);
        stream.WriteInt16(258);
        stream.WriteSByte(-1);
        stream.WriteSInt64(-2);
        stream.WriteString16("hi");
        stream.WriteString8("x");
        // The stream is 21 bytes long, so this goes 17 back from the end to 4, behind the first
        // int, and the reads start with the Int16.
        EXPECT_EQ(stream.Seek(-stream.Length() + 4, DataStream::SeekOrigin::End), 4);
        EXPECT_EQ(stream.ToByteArray(), FromHex(bytes));
        EXPECT_EQ(stream.ReadInt16(), 258);
        EXPECT_EQ(stream.ReadSByte(), -1);
        EXPECT_EQ(stream.ReadInt64(), UINT64_MAX - 1);
        EXPECT_EQ(stream.ReadString16(), "hi");
        EXPECT_EQ(stream.ReadString8(), "x");
        EXPECT_THROW(stream.ReadByte(), std::out_of_range);
    }
}

TEST(DataStream, RefusesWhatDoesNotFit) {
    DataStream growing{true};
    EXPECT_THROW(growing.WriteString8(std::string(256, 'x')), std::length_error);
    EXPECT_THROW(growing.WriteString16(std::string(65536, 'x')), std::length_error);
    // The lengths, one above 255 and one above 65535, are refused before their prefix is written.
    EXPECT_EQ(growing.Length(), 0);

    Bytes bytes(4, 0xAA);
    // The slice covers bytes 1 and 2 of the array, writes into it directly and cannot grow.
    DataStream slice{bytes, 1, 2, true};
    slice.WriteUInt16(9);
    EXPECT_THROW(slice.WriteByte(0), std::out_of_range);
    EXPECT_EQ(ToHex(bytes), "AA 00 09 AA");
    slice.SetPosition(0);
    // The 00 09 just written is now read as a text length, with no bytes behind it.
    EXPECT_THROW(slice.ReadString16(), std::out_of_range);
}

TEST(DataHolder, CutsTheSameBodiesHoweverTheBytesArrive) {
    // The second frame has no body, and bytes 2 and 3 of a header mean nothing.
    const Bytes stream = FromHex("0002 FFFF 0102   0000 1234   0005 0000 0304050607   0001 0001 08   0009 00");
    // Steps from one byte up to the whole stream put the cuts inside headers and bodies as well as
    // between frames.
    for (std::size_t step = 1; step <= stream.size(); ++step) {
        DataHolder holder;
        std::vector<std::string> bodies;
        for (std::size_t at = 0; at < stream.size(); at += step) {
            holder.PushData(std::span{stream}.subspan(at), std::min(step, stream.size() - at));
            // One push can complete several frames, so bodies are taken until none is finished.
            // The frame without a body must not hold up those behind it.
            for (; holder.IsFinished(); holder.RemoveFromHead()) bodies.push_back(ToHex(holder.mRecvData));
        }
        EXPECT_THAT(bodies, ElementsAre("01 02", "03 04 05 06 07", "08")) << step;
        // What remains is 00 09 00, the start of a header that never completes.
        EXPECT_EQ(holder.Count(), 3);
    }
}

class Listener : public Referable {
public:
    void Hear(const Resp& resp) { heard.push_back(resp.GetProtocol()); }
    // Each call makes a new delegate, yet two from the same listener count as equal; adding one
    // twice and deleting one below both rest on this.
    responseDelegate Handler() { return responseDelegate::Of<&Listener::Hear>(*this); }

    std::vector<std::int32_t> heard;
};

TEST(ProtoManager, BuildsTheRegisteredResponseAndCallsEachHandlerOnce) {
    Driver game;
    ProtoManager& registry = ProtoManager::Instance();
    EXPECT_FALSE(registry.TryDeserialize(FromHex(kTestA)));
    EXPECT_TRUE(game.Logged("no register protocol : 268435457!please reg to RegisterResp."));

    RegisterResp::RegisterAll();
    Listener twice, removed;
    for (Listener* listener : {&twice, &removed, &twice}) {
        registry.AddRespDelegate(NetProtocols::TEST_A, listener->Handler());
    }
    registry.DelRespDelegate(NetProtocols::TEST_A, removed.Handler());
    // The two bytes behind the last field are ignored.
    const auto resp = registry.TryDeserialize(FromHex(kTestA + "EE EE"));
    const auto& fields = dynamic_cast<const TestAResp&>(*resp);
    EXPECT_EQ(std::tie(fields.testint, fields.testlong, fields.teststring), std::tuple(1, 9999999999999, "123abcd的"));
    EXPECT_THAT(twice.heard, ElementsAre(NetProtocols::TEST_A));
    EXPECT_THAT(removed.heard, ElementsAre());

    // A second registration replaces the first, so the id now builds a bare Resp, whose protocol
    // is 0.
    registry.AddProtocol<Resp>(NetProtocols::TEST_A);
    EXPECT_EQ(registry.TryDeserialize(FromHex(kTestA))->GetProtocol(), 0);
    EXPECT_TRUE(game.Logged("can't get Protocol"));
}

class PlainSocket : public testing::Test {
protected:
    void Connect(int port) {
        helper.Connect(
            LoopbackPeer::kAddress, port, [this] { outcomes += "up "; }, [this] { outcomes += "failed "; });
    }

    LoopbackPeer peer{LoopbackPeer::tcp};
    Driver game;
    SocketHelper& helper = SceneObject::Create("socket").Add<SocketHelper>();
    std::string outcomes;
};

TEST_F(PlainSocket, KeepsRequestsUntilItIsConnectedAndSendsOneEachFrame) {
    // The text is longer than the 65535 bytes its length prefix can express, so this request is
    // queued but fails when its turn to be sent comes.
    std::make_shared<TestAReq>(0, 0, std::string(70'000, 'x'))->Send();
    std::make_shared<EntryGameReq>(123)->Send();
    std::make_shared<TestBReq>()->Send();
    {
        const UnusedPort nobody{LoopbackPeer::tcp};
        Connect(nobody.Port());
        EXPECT_TRUE(Soon([&] { return game.Logged("Failed to clientSocket server."); }));
    }
    // Frames without a connection must not use up the queue.
    game.Step(3);

    Connect(peer.Port());
    EXPECT_EQ(outcomes, "failed up ");
    // The oversized request costs this frame: it logs its error, and the next one leaves only with
    // the following step.
    game.Step();
    EXPECT_TRUE(game.Logged("send error : "));
    EXPECT_FALSE(game.Logged("send success"));
    game.Step();
    EXPECT_TRUE(game.Logged("send success"));
    // Closing now leaves the third request in the queue, and it goes out over the next connection.
    helper.Closed();
    EXPECT_EQ(peer.Receive(16), FromHex("00000010 00000100 000000000000007B"));
    EXPECT_FALSE(peer.Receive(1));

    peer.HangUp();
    Connect(peer.Port());
    game.Step();
    EXPECT_EQ(peer.Receive(8), FromHex("00000008 10000002"));
}

TEST_F(PlainSocket, DeliversOneMessageEachFrameEvenAfterTheServerHasGone) {
    Listener listener;
    for (const auto id : {NetProtocols::ENTRY_GAME, NetProtocols::TEST_B}) {
        ProtoManager::Instance().AddRespDelegate(id, listener.Handler());
    }
    Connect(peer.Port());
    // The middle message has a body of two bytes, too few for a four-byte id. It raises an
    // exception in its own frame, and the message behind it still arrives.
    peer.Send(FromHex("0004 0000 10000002   0002 0000 1000   0004 0000 00000100"));
    peer.HangUp();
    // Once the helper has noticed the hang-up, everything sent before it has been read, and
    // delivery rests on the queue alone.
    ASSERT_TRUE(Soon([&] { return !helper.isConnect(); }));
    EXPECT_THAT(game.LogLines(), ElementsAre());

    game.Step();
    EXPECT_THAT(listener.heard, ElementsAre(NetProtocols::TEST_B));
    game.Step();  // Too short for an id.
    EXPECT_EQ(game.LogLines(LogLevel::exception).size(), 1u);
    game.Step();
    EXPECT_THAT(listener.heard, ElementsAre(NetProtocols::TEST_B, NetProtocols::ENTRY_GAME));
}

TEST_F(PlainSocket, ClosesItsConnectionForANewOneAndWhenItIsDestroyed) {
    for (const Callback& end : {Callback{[&] { Connect(peer.Port()); }}, Callback{[&] { helper.Destroy(); }}}) {
        // The first round leaves its second connection open, so the round that destroys the helper
        // starts with that one.
        if (!helper.isConnect()) Connect(peer.Port());
        end();
        game.Step();
        EXPECT_FALSE(peer.Receive(1));
        peer.HangUp();
    }
    EXPECT_EQ(SocketHelper::GetInstance(), nullptr);
    // With no helper left, sending a request must do no harm.
    EXPECT_NO_THROW(std::make_shared<TestBReq>()->Send());
}

}  // namespace
