/*
 * Checks the RPC codec against byte strings written out by hand, in both directions: C++ values
 * are encoded and compared as hex, and hex is decoded into declared types and compared as values.
 * Small structs describe their own fields, and helpers wrap the building of calls, received calls
 * and received replies, so a test states just arguments, bytes and the expected outcome. Later
 * tests go below that level, to the message envelope and read budget, and end by feeding randomly
 * altered frames through the whole receiving path, where each must either decode or raise an
 * expected exception.
 */
#include <random>

#include "realtime/codec/type_adapter.h"
#include "realtime/game/wire_structs.h"
#include "realtime/message/rpc_request.h"
#include "realtime/protocol/application_exception.h"
#include "realtime/protocol/binary_protocol.h"
#include "realtime/rpc_test_kit.h"
#include "realtime/transport/memory_transports.h"

namespace Quarn::Rpc {
namespace {

using testing::ElementsAre;
using Ints = std::vector<std::int32_t>;

/// Two of its members are fields, and they are not in the order of their ids.
struct Mixed : RpcSerializable {
    static void Describe(RpcProperties& properties) {
        properties.Add(&Mixed::text, RpcPropertyAttribute{7});
        properties.Add(&Mixed::number, RpcPropertyAttribute{2});
        // A member with two attributes, with id 0 or with no attribute is not a field: the encoded
        // form holds just ids 7 and 2, and reading id 3 fails with KeyNotFoundError.
        properties.Add(&Mixed::number, RpcPropertyAttribute{3}, RpcPropertyAttribute{4});
        properties.Add(&Mixed::number, RpcPropertyAttribute{0});
        properties.Add(&Mixed::number);
    }
    std::optional<std::string> text;
    // The nonzero default tells a default-built object, which holds 9, from a decoded one whose
    // number was not read, which is expected to hold 0.
    std::int32_t number = 9;
};

struct Fieldless : RpcSerializable {
    static void Describe(RpcProperties&) {}
};

// Registers id 7 a second time, after Mixed has given it to text, so that encoding fails with
// DuplicateKeyError.
struct Clashing : Mixed {
    static void Describe(RpcProperties& properties) {
        Mixed::Describe(properties);
        properties.Add(&Clashing::number, RpcPropertyAttribute{7});
    }
};

// Contains itself through branches, so decoding can nest as deep as the input asks. Its leaf is a
// struct that may be absent, which the writer refuses.
struct Tree : RpcSerializable {
    static void Describe(RpcProperties& properties) {
        properties.Add(&Tree::branches, RpcPropertyAttribute{1});
        properties.Add(&Tree::leaf, RpcPropertyAttribute{2});
    }
    std::vector<Tree> branches;
    std::optional<Mixed> leaf;
};

// Encodes under a fixed method and sequence id, so the body bytes vary with the arguments alone.
// Exceptions from Encode pass through to the tests that expect them.
RpcRequest Call(Arguments arguments) {
    RpcRequest request;
    request.ServiceMethodName = WireFrame::Hash("playerServer.heartbeat");
    request.RequestType = TMessageType::Call;
    request.SeqId = 1;
    request.ReqArgs = std::move(arguments);
    request.Encode();
    return request;
}

// Each template parameter becomes one declared parameter type, in order; field id 1 in the body
// belongs to the first. The body is set directly, without a frame around it.
template <class... Parameters>
Arguments Decoded(const std::string& body) {
    RpcRequest request;
    request.Body = RpcBody{.Binary = FromHex(body)};
    request.Decode(std::vector<const RpcType*>{&TypeOf<Parameters>()...});
    return request.ReqArgs;
}

// Input that ends early does not fail here but when the result is asked for its value, because the
// expected type is known only then.
RpcResult Received(const std::string& body, TMessageType type = TMessageType::Reply) {
    const auto response = std::make_shared<RpcResponse>();
    response->Body = RpcBody{.Head = {.Type = type}, .Binary = FromHex(body)};
    return RpcResult{response};
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

const PlayerList kRoom{.Players = {{.Id = 1, .Name = "A", .Status = 2}}, .MasterId = 3, .RoomId = "r"};
// Three stop bytes close the nesting: the first ends the player, the last two end the room and the
// argument list. The player's field 3, which kRoom leaves unset, is still sent, as a string of
// length 0.
const std::string kRoomBody =
    "0C 0001  11 0001 0C 00000001  08 0001 00000001 0B 0002 00000001 41 0B 0003 00000000 08 0004 00000002 00"
    "  08 0002 00000003  0B 0003 00000001 72  00  00";

TEST(Call, TheHeartbeatIsThirtyThreeKnownBytes) {
    const auto wire = RpcBody::GetOutProtocol();
    // WriteBinary adds the outer length. It is 0x1D = 29: a 4-byte length and 13 bytes of head,
    // then a 4-byte length and 8 bytes of body. With the outer length itself that makes 33.
    wire->WriteBinary(Call({1001}).Body->ToBinary());
    EXPECT_EQ(ToHex(*wire->Transport->GetBuffer()),
              "00 00 00 1D 00 00 00 0D 01 34 F9 12 01 00 00 00 01 00 00 00 00 00 00 00 08 08 00 01 00 00 03 E9 00");
}

TEST(Call, WritesEachKindOfArgument) {
    // A null argument writes nothing but keeps its position, so "x" still gets id 3. Struct fields
    // go out in the order they were added, hence 7 before 2 for Mixed, and its absent text becomes
    // an empty string.
    const std::pair<Arguments, std::string> cases[] = {
        {{}, "00"},
        {{5, nullptr, "x"}, "08 0001 00000005  0B 0003 00000001 78  00"},
        {{true, std::uint8_t{200}, std::int16_t{-2}}, "02 0001 01  03 0002 C8  06 0003 FFFE  00"},
        {{std::int64_t{9999999999999}, "的"}, "0A 0001 000009184E729FFF  0B 0002 00000003 E79A84  00"},
        {{0.1 + 0.2}, "04 0001 3FD3333333333333  00"},  // 0.3, not the sum's ...334.
        {{Ints{1, 2}, std::vector<bool>{true}}, "11 0001 08 00000002 00000001 00000002  11 0002 02 00000001 01  00"},
        {{Mixed{}}, "0C 0001  0B 0007 00000000  08 0002 00000009  00  00"},
        {{kRoom}, kRoomBody},
    };
    for (const auto& [arguments, body] : cases) EXPECT_EQ(ToHex(Call(arguments).Body->Binary), ToHex(FromHex(body)));
}

TEST(Call, RefusesWhatTheWireCannotCarry) {
    // Having a close relative on the wire is not enough: double and std::uint8_t can be written,
    // float and unsigned int cannot. A list of lists can be read but not written. Tree fails on
    // its absent leaf, since a missing struct has no empty form as a missing string has.
    const std::pair<Value, const char*> cases[] = {
        {1.5f, "Dose not support"},
        {7u, "Dose not support"},
        {std::vector<Ints>{{1}}, "Type is invalid"},
        {Fieldless{}, "Not found RpcField"},
        {Tree{}, "The serialized object cannot be null and must implement RpcSerializable"},
    };
    for (const auto& refused : cases) EXPECT_THAT([&] { Call({refused.first}); }, FailsWith(refused.second));
    EXPECT_THROW(Call({TType::Map}), NotSupportedError);
    EXPECT_THROW(Call({Clashing{}}), DuplicateKeyError);
}

TEST(Codec, ConvertsAValueToItsFieldsTypeThroughText) {
    // Writes one field with id 1 and returns its bytes. The target type decides the form, so the
    // text "12" sent as I16 becomes 00 0C.
    const auto written = [](const Value& value, TType type) {
        const auto oprot = RpcBody::GetOutProtocol();
        Codec::WritePrimitive(*oprot, value, type, 1);
        return ToHex(*oprot->Transport->GetBuffer());
    };
    EXPECT_EQ(written("12", TType::I16), "06 00 01 00 0C");
    EXPECT_EQ(written("TRUE", TType::Bool), "02 00 01 01");
    EXPECT_EQ(written(5, TType::Void), "");
    // 300 is beyond the 255 that a byte can hold, and is refused rather than cut down to 44.
    EXPECT_THROW(written(300, TType::Byte), FormatError);
    EXPECT_THAT([&] { written(1, TType::Map); }, FailsWith("Does not support"));
    EXPECT_THAT([&] { written(1, TType::Struct); }, FailsWith("An unsupported data type"));
    EXPECT_THAT([&] { written(1, TType::List); }, FailsWith("cannot be converted to a lis"));
    // Fifteen significant digits are kept, which is why 0.1 + 0.2 goes out as exactly 0.3 in the
    // call test.
    EXPECT_EQ(JSONUtil::stringify(1 / 3.0), "0.333333333333333");
    EXPECT_THROW(JSONUtil::stringify(nullptr), NullReferenceError);
}

TEST(ReceivedCall, CollectsArgumentsInArrivalOrderAndSkipsSurplusOnes) {
    // Field 9 lies beyond the four declared parameters, so its map, whose value is a set, has to
    // be skipped byte for byte to find the next field. The void field 2 adds no argument, so the
    // string with id 3 lands at index 1 and the size is 3.
    const Arguments arguments = Decoded<std::int32_t, bool, std::string, bool>(
        "08 0001 00000005  0D 0009 0B 0E 00000001 00000001 6B 06 00000001 0001  01 0002  0B 0003 00000001 78"
        "02 0004 02  00");
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0].As<std::int32_t>(), 5);
    EXPECT_EQ(arguments[1].As<std::string>(), "x");
    EXPECT_FALSE(arguments[2].As<bool>());  // Only the byte 1 is true.
    // Argument ids start at 1, so id 0 matches no parameter and throws instead of being skipped
    // like a surplus one.
    EXPECT_THROW(Decoded<bool>("02 0000 01 00"), std::out_of_range);
    EXPECT_THAT([] { RpcRequest{}.Decode({}); }, FailsWith("body is null"));
}

TEST(ReceivedCall, ReadsStructsAndListsByTheirDeclaredTypes) {
    const auto room = Decoded<PlayerList>(kRoomBody).at(0).As<PlayerList>();
    EXPECT_EQ(ToHex(Call({room}).Body->Binary), ToHex(FromHex(kRoomBody)));

    // The element tags in the bytes, 0B for the outer list and 02 for the first inner one,
    // disagree with the declared types and are ignored. The inner element is read as a four-byte
    // integer, 4.
    const auto grid = Decoded<std::vector<Ints>>("11 0001 0B 00000002  02 00000001 00000004  00 00000000  00");
    EXPECT_THAT(grid.at(0).As<std::vector<Ints>>(), ElementsAre(ElementsAre(4), ElementsAre()));

    // A field with id 0 is passed over; a list with the foreign tag is too, and leaves its field empty.
    const auto mixed = Decoded<Mixed>("0C 0001  0A 0000 0000000000000001  0F 0002 03 00000002 AA BB  00  00");
    EXPECT_EQ(mixed.at(0).As<Mixed>().number, 0);
}

TEST(ReceivedCall, WithAFieldThatDoesNotFitItsStructFails) {
    // The inner lambda copies field, because it runs after read has returned. The added "00 00"
    // closes the struct and the argument list, or serves as the too short value in the last case.
    const auto read = [](std::string field) { return [=] { Decoded<Mixed>("0C 0001" + field + "00 00"); }; };
    EXPECT_THAT(read("10 0002"), FailsWith("Type is invalid"));
    EXPECT_THAT(read("09 0002"), FailsWith("Type is invalid"));
    EXPECT_THAT(read("0E 0002 08 00000000"), FailsWith("Does not support"));
    EXPECT_THAT(read("06 0002 0001"), testing::Throws<InvalidCastError>());
    // An unknown id inside a struct is an error, unlike a surplus argument, which is skipped.
    EXPECT_THAT(read("08 0003 00000001"), testing::Throws<KeyNotFoundError>());
    EXPECT_THAT(read("0A 0002"), FailsWith<TTransportException>("Cannot read, Remote side has closed"));
}

TEST(ReceivedCall, CannotMakeTheReaderAllocateLoopOrRecurseBeyondItsBytes) {
    // Field 9 is surplus for a call with one parameter and so exercises skipping, while field 1
    // exercises typed reading into Tree. The sizes are negative (FFFFFFFF is -1) or far above the
    // bytes that follow: 00FFFFFF announces 16,777,215 structs with three bytes left. The repeated
    // patterns nest 100,000 levels deep.
    const std::string hostile[] = {
        "0B 0009 7FFFFFFF 00",
        "0B 0009 FFFFFFFF 00",
        "0C 0001 11 0001 0C 00FFFFFF 00 00 00",
        "0C 0001 11 0001 0C FFFFFFFF 00 00",
        "0D 0009 02 01 7FFFFFFF 00",
        Repeated("0C 0009", 100'000),
        "11 0009" + Repeated("11 00000001", 100'000),
        "0C 0001" + Repeated("11 0001 0C 00000001", 100'000),
    };
    // The message shows just the start of the body, as some of these run to hundreds of thousands
    // of characters.
    for (const std::string& body : hostile) EXPECT_THROW(Decoded<Tree>(body), RpcError) << body.substr(0, 40);
    // Ten thousand lists, each of two thousand million elements that have no bytes.
    EXPECT_NO_THROW(Decoded<Tree>("11 0009 11 00002710" + Repeated("01 7FFFFFFF", 10'000) + "00"));
}

TEST(Reply, CarriesItsResultAsFieldZero) {
    const std::pair<Value, const char*> cases[] = {
        {nullptr, "01 00 00 00"},
        {std::int64_t{1}, "0A 00 00 00 00 00 00 00 00 00 01 00"},
        {Mixed{}, "0C 00 00 0B 00 07 00 00 00 00 08 00 02 00 00 00 09 00 00"},
    };
    for (const auto& [result, body] : cases) {
        RpcResponse response;
        response.Result = result;
        response.Encode();
        EXPECT_EQ(response.Body->Head.Type, TMessageType::Reply);
        EXPECT_EQ(ToHex(response.Body->Binary), body);
    }
}

TEST(Reply, IsReadAsTheTypeThatTheCallerExpects) {
    const RpcLines log;
    // Field 5 comes first to show that the reader passes over other ids until it meets the result
    // in field 0.
    const RpcResult one = Received("0B 0005 00000001 78  0A 0000 0000000000000001  00");
    EXPECT_FALSE(one.GetError());
    EXPECT_EQ(one.GetValue<std::int64_t>(), 1);
    // One line after both GetError and GetValue means that the reply was decoded once, not once
    // per question.
    EXPECT_EQ(log.Count(LogTo::RemoteError, "seqid = 0 decoding done"), 1);
    EXPECT_THROW(one.GetValue<std::string>(), InvalidCastError);

    EXPECT_EQ(Received("0C 0000 0B 0007 00000001 78 00 00").GetValue<Mixed>().text, "x");
    // A void result yields a default-built value of the expected type, so number is 9 here and the
    // list below is empty. float has no such wrapper and is reported by name.
    EXPECT_EQ(Received("01 0000 00").GetValue<Mixed>().number, 9);
    EXPECT_THAT(Received("01 0000 00").GetValue<Ints>(), ElementsAre());
    EXPECT_THAT([] { Received("01 0000 00").GetValue<float>(); },
                FailsWith<NotFoundWrapObjectException>("Unable to find float wrap type"));
}

TEST(Reply, ThatEndsEarlyFailsEachTimeItIsAsked) {
    // Two of the integer's four bytes are present. The second call must throw as well, so a failed
    // decoding may not be remembered as a finished one.
    const RpcResult broken = Received("08 0000 0000");
    EXPECT_THROW(broken.GetValue<std::int32_t>(), TTransportException);
    EXPECT_THROW(broken.GetValue<std::int32_t>(), TTransportException);
}

TEST(Reply, OfTheFailureTypeGivesTheServersException) {
    using enum TApplicationException::ExceptionType;
    const std::string body = "0B 00 01 00 00 00 01 78 08 00 02 00 00 00 01 00";
    const auto oprot = RpcBody::GetOutProtocol();
    TApplicationException{UnknownMethod, "x"}.Write(*oprot);
    EXPECT_EQ(ToHex(*oprot->Transport->GetBuffer()), body);

    const auto expected = testing::Throws<TApplicationException>(
        testing::AllOf(testing::Field(&TApplicationException::Type, UnknownMethod),
                       testing::Property(&std::exception::what, testing::StrEq("x"))));
    // The extra field in front has id 2 but is a 16-bit integer, not the expected 32-bit one. It
    // must be skipped by its own type; the exception then takes its Type, 1, from the later field
    // 2.
    const std::exception_ptr error = Received("06 0002 0005" + body, TMessageType::Exception).GetError();
    ASSERT_TRUE(error);
    EXPECT_THAT([&] { std::rethrow_exception(error); }, expected);
    // GetValue throws the server's exception itself, so a caller need not ask GetError first.
    EXPECT_THAT([&] { Received(body, TMessageType::Exception).GetValue<bool>(); }, expected);
}

TEST(BinaryProtocol, KnowsBothEnvelopesAndAReadBudget) {
    // The strict envelope starts with a word whose high half is the version and whose low byte is
    // the message type, followed by name and sequence id. The plain one starts with the length of
    // the name and puts the type after it. The top bit of the first word tells them apart.
    const Bytes strict = FromHex("80010004 00000001 6D 00000007"), plain = FromHex("00000001 6D 04 00000007");
    const auto reader = [](ByteView bytes, bool strictRead) {
        return std::make_unique<TBinaryProtocol>(std::make_unique<RpcBodyDecodeTransport>(bytes), strictRead, true);
    };
    for (const bool strictWrite : {true, false}) {
        TBinaryProtocol oprot{std::make_unique<RpcBodyEndodeTransport>(), false, strictWrite};
        oprot.WriteMessageBegin({"m", TMessageType::Oneway, 7});
        EXPECT_EQ(oprot.Transport->GetBuffer(), strictWrite ? strict : plain);
        const TMessage read = reader(strictWrite ? strict : plain, false)->ReadMessageBegin();
        EXPECT_EQ(std::tie(read.Name, read.Type, read.SeqID), std::tuple("m", TMessageType::Oneway, 7));
    }
    EXPECT_THAT([&] { reader(plain, true)->ReadMessageBegin(); },
                FailsWith("Missing version in readMessageBegin, old client?"));
    // The reported number is 0x80020000: the low half, which holds the message type, is masked off
    // before the version is compared and printed.
    EXPECT_THAT([&] { reader(FromHex("80020001"), false)->ReadMessageBegin(); },
                FailsWith("Bad version in ReadMessageBegin: 2147614720"));

    const auto budgeted = reader(plain, false);
    // The string uses the whole budget, 4 bytes of length and 1 of text. Five bytes are still
    // unread, so the next failure comes from the budget and not from the end of the data; the 4 is
    // the size requested.
    budgeted->SetReadLength(5);
    EXPECT_EQ(budgeted->ReadString(), "m");
    EXPECT_THAT([&] { budgeted->ReadI32(); }, FailsWith("Message length exceeded: 4"));
}

/// Changes, inserts or removes a few bytes, preferring those that mean something to the protocol.
Bytes Mutated(Bytes frame, std::mt19937& random) {
    constexpr std::uint8_t kTelling[] = {0x00, 0x01, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x11, 0x7F, 0x80, 0xFF};
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
        const std::size_t at = random() % frame.size();
        const std::uint8_t byte = random() % 2 ? kTelling[random() % std::size(kTelling)] : random();
        switch (random() % 8) {
            case 0: frame.insert(frame.begin() + at, byte); break;
            case 1: frame.erase(frame.begin() + at); break;
            default: frame[at] = byte;
        }
    }
    return frame;
}

TEST(MutatedFrames, AreReadOrRefusedAndNothingWorse) {
    RedirectLog([](LogTo, const std::string&) {});
    // Each seed pairs a well-formed frame with the type it is decoded as. Together they cover
    // calls, a reply and a failure, with typed reading as well as skipping.
    const std::pair<Bytes, const RpcType*> seeds[] = {
        {WireFrame{.body = kRoomBody}.Bytes(), &TypeOf<PlayerList>()},
        {WireFrame{.body = "0C 0001 11 0001 0C 00000002 00 0C 0002 08 0002 00000001 00 00 00 00"}.Bytes(),
         &TypeOf<Tree>()},
        {WireFrame{.body = "0D 0002 0B 11 00000001 00000001 6B 04 00000001 3FF0000000000000 02 0001 01 00"}.Bytes(),
         &TypeOf<bool>()},
        {WireFrame{.type = WireFrame::kReply, .body = "11 0000 11 00000001 08 00000001 00000005 00"}.Bytes(),
         &TypeOf<std::vector<Ints>>()},
        {WireFrame{.type = WireFrame::kFailure, .body = "0B 0001 00000001 78 08 0002 00000001 00"}.Bytes(),
         &TypeOf<double>()},
    };
    // A fixed seed makes every run draw the same numbers, so a failing frame can be reproduced.
    std::mt19937 random{20260101};
    int read = 0, refused = 0;
    for (int i = 0; i < 100'000; ++i) {
        const auto& [seed, type] = seeds[i % std::size(seeds)];
        const Bytes frame = Mutated(seed, random);
        const auto decode = [&]<class Message>(Message message, RpcBody body) {
            message.Body = std::move(body);
            message.Decode({&type, 1});
        };
        try {
            // Takes the frame apart in the order it was built: the outer length first, then head
            // and body. An edit can also change the message type, so the branch follows the
            // decoded head and not the seed.
            RpcBody body = RpcBody::FromBuffer(RpcBody::GetInProtocol(frame)->ReadBinary());
            if (body.Head.Type == TMessageType::Call) {
                decode(RpcRequest{}, std::move(body));
            } else {
                decode(RpcResponse{}, std::move(body));
            }
            ++read;
        } catch (const RpcError&) {
            // Just these two exception families count as a refusal. Anything else escapes the loop
            // and fails the test.
            ++refused;
        } catch (const std::out_of_range&) {
            ++refused;
        }
    }
    RedirectLog({});
    // The lower bounds keep the test meaningful: if nearly all frames were refused early, or
    // nearly all accepted, one side of the decoder would go unexercised.
    EXPECT_GT(read, 10'000);
    EXPECT_GT(refused, 50'000);
}

}  // namespace
}  // namespace Quarn::Rpc
