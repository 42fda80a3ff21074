#include "realtime/frame/rpc_body.h"

#include <fmt/format.h>

#include "realtime/frame/byte_buffer.h"
#include "realtime/protocol/binary_protocol.h"
#include "realtime/transport/memory_transports.h"

namespace Quarn::Rpc::inline Serialize {
namespace {

constexpr int kHeadLength = 13;
constexpr int kLengthFields = 2 * sizeof(std::int32_t);
constexpr TBinaryProtocol::Factory protoFactory;

}  // namespace

const Bytes& RpcHead::makeToBinary() {
    auto buffer = ByteBuffer::Allocate(kHeadLength);
    buffer.WriteInt(ServiceMethodName);
    buffer.WriteByte(static_cast<std::uint8_t>(Type));
    buffer.WriteInt(Seqid);
    buffer.WriteInt(0);  // Reserved.
    return Binary = buffer.ToArray();
}

std::string RpcHead::ToString() const {
    return fmt::format("method {} type {} seqid {}", ServiceMethodName, static_cast<int>(Type), Seqid);
}

RpcBody RpcBody::FromBuffer(ByteView message) {
    if (message.empty()) throw ArgumentNullError("buf is null");
    auto buffer = ByteBuffer::Allocate(message);
    RpcBody body;

    // The announced head length says only how much to keep: the fields are always the next 13 bytes.
    const int headLength = buffer.ReadInt();
    const ByteView head = Slice(message, buffer.ReaderIndex(), headLength);
    body.Head.Binary.assign(head.begin(), head.end());
    body.Head.ServiceMethodName = buffer.ReadInt();
    body.Head.Type = TMessageType{buffer.ReadByte()};
    body.Head.Seqid = buffer.ReadInt();
    buffer.ReadInt();  // Reserved.

    const ByteView content = buffer.ReadView(buffer.ReadInt());
    body.Binary.assign(content.begin(), content.end());
    return body;
}

std::unique_ptr<TProtocol> RpcBody::GetOutProtocol() {
    return protoFactory.GetProtocol(std::make_unique<RpcBodyEndodeTransport>());
}

std::unique_ptr<TProtocol> RpcBody::GetInProtocol(ByteView bytes) {
    return protoFactory.GetProtocol(std::make_unique<RpcBodyDecodeTransport>(bytes));
}

Bytes RpcBody::ToBinary() const {
    if (Head.Binary.empty()) throw NullReferenceError("The message has no encoded head");
    auto buffer = ByteBuffer::Allocate(static_cast<int>(Head.Binary.size() + Binary.size()) + kLengthFields);
    for (const Bytes* part : {&Head.Binary, &Binary}) {
        buffer.WriteInt(static_cast<int>(part->size()));
        buffer.WriteBytes(*part);
    }
    return buffer.ToArray();
}

}  // namespace Quarn::Rpc::inline Serialize
