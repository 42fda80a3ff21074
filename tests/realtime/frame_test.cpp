/*
 * Pins the lowest layer of the RPC library by exact bytes and numbers: the hash that names a
 * method on the wire, the counter that numbers calls, the frame, and the buffer beneath it. Frames
 * are written as hex text, turned into bytes and parsed or built by RpcBody. The buffer cases
 * follow separate reader and writer positions through reads, marks, growth and reuse, so within
 * one test each expectation depends on the reads before it.
 */
#include "realtime/base/utils.h"
#include "realtime/connection/connection_manager.h"
#include "realtime/frame/byte_buffer.h"
#include "realtime/rpc_test_kit.h"

namespace Quarn::Rpc {
namespace {

using enum ByteBuffer::DataType;

TEST(MethodHash, RunsOverUtf16CodeUnitsAndWraps) {
    // Each UTF-16 unit turns h into h * 31 + unit, modulo 2^32: "abc" gives (97 * 31 + 98) * 31 +
    // 99 = 96354. The emoji counts as its two surrogates, not as one code point or four UTF-8
    // bytes.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0},
        {"abc", 96354},
        {"playerServer.heartbeat", 0x0134F912},
        {"playerServer.login", 0x8764F27F},
        {"的", 0x7684},
        {"😀", 0xD83D * 31 + 0xDE00},
    };
    for (const auto& [text, hash] : cases) EXPECT_EQ(std::uint32_t(Utils::StringHashCode(text)), hash) << text;
}

TEST(Seqid, StartsAtOneAndCountsDownAfterTheWrap) {
    EXPECT_EQ(SeqidCounter{}.Next(), 1);
    // The ids fit the magnitude of a counter that wraps: INT32_MIN has no positive twin and comes
    // out as itself, then INT32_MIN + 1 gives INT32_MAX. Ids therefore repeat after the wrap.
    SeqidCounter counter{INT32_MAX - 1};
    for (const std::int32_t id : {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX - 1}) EXPECT_EQ(counter.Next(), id);
}

TEST(Frame, IsParsedWhateverItsHeadLengthAndReservedFieldSay) {
    // The head length claims 2, so Head.Binary keeps just 87 64, yet hash, type, seqid and body
    // length are still read from their fixed places.
    const RpcBody body = RpcBody::FromBuffer(FromHex("00000002 8764F27F 04 FFFFFFFE 12345678 00000002 AB CD"));
    EXPECT_EQ(std::uint32_t(body.Head.ServiceMethodName), 0x8764F27F);
    EXPECT_EQ(body.Head.Type, TMessageType::Oneway);
    EXPECT_EQ(body.Head.Seqid, -2);
    EXPECT_EQ(ToHex(body.Head.Binary), "87 64");
    EXPECT_EQ(ToHex(body.Binary), "AB CD");
}

TEST(Frame, WithLengthsThatItsBytesDoNotBearOutIsRefused) {
    EXPECT_THAT([] { RpcBody::FromBuffer({}); }, FailsWith("buf is null"));
    // In order: a frame that stops after its type, a head length that is huge, one that is
    // negative, a body length one byte too long, and a negative body length.
    for (const char* message : {
             "0000000D 00000001 01",
             "7FFFFFFF 00000001 01 00000001 00000000 00000001 00",
             "FFFFFFFF 00000001 01 00000001 00000000 00000001 00",
             "0000000D 00000001 01 00000001 00000000 00000002 00",
             "0000000D 00000001 01 00000001 00000000 80000000 00",
         }) {
        EXPECT_THROW(RpcBody::FromBuffer(FromHex(message)), std::out_of_range) << message;
    }
}

TEST(Frame, NeedsAnEncodedHeadButNoBodyBytes) {
    RpcBody body{.Head = {7, TMessageType::Heartbeat, 9}};
    EXPECT_THROW(body.ToBinary(), NullReferenceError);
    body.Head.makeToBinary();
    // The head length 0x0D is 13: four bytes of hash, one of type, four of seqid and four
    // reserved. A body length of 0 follows.
    EXPECT_EQ(body.ToBinary(), FromHex("0000000D 00000007 05 00000009 00000000 00000000"));
}

TEST(ByteBuffer, KeepsEveryTypeBigEndian) {
    ByteBuffer buffer{0};
    buffer.WriteShort(-2);
    buffer.WriteUint(0x01020304);
    buffer.WriteLong(-256);
    buffer.WriteFloat(1.5f);
    buffer.WriteDouble(-2);
    buffer.WriteChar(u'的');
    buffer.WriteBoolean(true);
    buffer.WriteValue(-1, LONG);
    buffer.WriteUTF("hé");
    EXPECT_EQ(buffer.ToArray(),
              FromHex("FFFE 01020304 FFFFFFFFFFFFFF00 3FC00000 C000000000000000 7684 01 FFFFFFFFFFFFFFFF 0003 68C3A9"));

    EXPECT_EQ(buffer.GetUshort(2), 0x0102);
    EXPECT_EQ(buffer.GetShort(), -2);
    // A type value of 5 yields -1 and moves nothing, since the next read still finds the -2 at the
    // front.
    EXPECT_EQ(buffer.ReadValue(ByteBuffer::DataType{5}), -1);
    EXPECT_EQ(buffer.ReadValue(SHORT), -2);
    EXPECT_EQ(buffer.Read(4), ByteBuffer::Flip({1, 2, 3, 4}));
    EXPECT_EQ(buffer.ReadLong(), -256);
    EXPECT_EQ(buffer.ReadFloat(), 1.5f);
    EXPECT_EQ(buffer.ReadDouble(), -2);
    EXPECT_TRUE(buffer.ReadChar() == u'的');
    EXPECT_TRUE(buffer.ReadBoolean());
    EXPECT_EQ(buffer.ReadUlong(), UINT64_MAX);
    EXPECT_EQ(buffer.ReadUTF(), "hé");
    EXPECT_EQ(buffer.ReadableBytes(), 0);
}

TEST(ByteBuffer, GrowsToTwiceAPowerOfTwoAndReadsUpToItsStorage) {
    // The old size is rounded up to a power of two and doubled; if that is still too small, the
    // needed size is treated likewise. From 13, 14 bytes fit into 16 * 2 = 32, while 33 need 64 *
    // 2 = 128.
    const struct {
        int size, written, capacity;
    } cases[] = {{13, 13, 13}, {13, 14, 32}, {13, 33, 128}, {0, 1, 2}, {4, 8, 8}};
    for (const auto& [size, written, capacity] : cases) {
        ByteBuffer buffer{size};
        buffer.WriteBytes(Bytes(written, 1));
        EXPECT_EQ(buffer.Capacity(), capacity);
        EXPECT_NO_THROW(buffer.Read(capacity));
        EXPECT_THROW(buffer.ReadByte(), std::out_of_range);
    }
}

TEST(ByteBuffer, RefusesATextTooLongForItsLength) {
    ByteBuffer buffer{0};
    EXPECT_THROW(buffer.WriteUTF8String(std::string(256, 'x'), BYTE), std::length_error);
    EXPECT_THROW(buffer.WriteUTF(std::string(32768, 'x')), std::length_error);
    // The length is checked before anything is written, so a refused text leaves no half-written
    // prefix.
    EXPECT_EQ(buffer.WriterIndex(), 0);
    buffer.WriteUTF8String(std::string(255, 'x'), BYTE);
    EXPECT_EQ(buffer.ReadUTF8String(BYTE), std::string(255, 'x'));
}

TEST(ByteBuffer, CopiesAndDiscardsAroundItsPositions) {
    ByteBuffer buffer{8};
    // The last argument is an end index, not a count: 01 to 05 go in and 06 stays out.
    buffer.WriteBytes(FromHex("00 01 02 03 04 05 06"), 1, 6);
    buffer.ReadShort();
    buffer.MarkReaderIndex();
    buffer.ReadByte();
    // A negative index is ignored; the reader stays at 3, in front of 04.
    buffer.SetReaderIndex(-1);
    EXPECT_EQ(ToHex(buffer.Copy().ToArray()), "04 05");
    EXPECT_EQ(buffer.Clone().ReadByte(), 4);
    Bytes visited;
    buffer.ForEach([&](std::uint8_t byte) { visited.push_back(byte); });
    EXPECT_EQ(ToHex(visited), "01 02");
    ByteBuffer other{0};
    other.Write(&buffer);
    EXPECT_EQ(ToHex(other.ToArray()), "01 02 03 04 05");

    // The mark set at 2 lies before the discarded point 3, yet the reset below lands on 04, now at
    // the front.
    buffer.DiscardReadBytes();
    buffer.ResetReaderIndex();
    buffer.ResetWriterIndex();
    EXPECT_EQ(ToHex(buffer.ToArray()), "04 05");
    EXPECT_EQ(buffer.Capacity(), 8);
    EXPECT_EQ(buffer.ReadShort(), 0x0405);
    EXPECT_EQ(buffer.Copy().Capacity(), 16);
}

TEST(ByteBuffer, PoolKeepsTwoHundredClearedBuffersAtTheirOldSize) {
    std::vector<ByteBuffer> buffers;
    for (int i = 0; i < 201; ++i) buffers.push_back(ByteBuffer::Allocate(Bytes(40, 0xEE), true));
    for (ByteBuffer& buffer : buffers) buffer.Dispose();
    EXPECT_EQ(ByteBuffer::Allocate(3, false).Capacity(), 3);
    for (int i = 0; i < 200; ++i) {
        // Nothing is disposed here, so each turn drains the pool by one buffer, until the request
        // after the loop gets new storage.
        const ByteBuffer reused = ByteBuffer::Allocate(3, true);
        ASSERT_EQ(reused.Capacity(), 40);
        ASSERT_EQ(reused.GetLong(), 0);
        ASSERT_EQ(reused.WriterIndex(), 0);
    }
    EXPECT_EQ(ByteBuffer::Allocate(3, true).Capacity(), 3);
}

}  // namespace
}  // namespace Quarn::Rpc
