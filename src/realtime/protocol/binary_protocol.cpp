/*
 * Writes and reads message envelopes, field and container headers, and length-prefixed bytes.
 * Fixed-size values pass through Put and Take, and the bytes of a binary value through ReadBytes.
 * Both reading paths charge Spend before they touch the transport, so a read limit covers them
 * together.
 */
#include "realtime/protocol/binary_protocol.h"

#include <fmt/format.h>

namespace Quarn::Rpc {
namespace {

constexpr std::uint32_t kVersion = 0x80010000;
constexpr std::uint32_t kVersionMask = 0xFFFF0000;
constexpr int kReadStep = 64 * 1024;

}  // namespace

void TBinaryProtocol::WriteMessageBegin(const TMessage& message) {
    if (strictWrite) {
        // The version sets the top bit, so this word reads back as a negative I32; a Reply gives
        // 0x80010002. The other form starts with a name length, which is not negative, and
        // ReadMessageBegin tells them apart by that sign.
        Put(kVersion | static_cast<std::uint8_t>(message.Type));
        WriteString(message.Name);
    } else {
        WriteString(message.Name);
        Put(message.Type);
    }
    WriteI32(message.SeqID);
}

void TBinaryProtocol::WriteFieldBegin(const TField& field) {
    Put(field.Type);
    WriteI16(field.ID);
}

void TBinaryProtocol::WriteMapBegin(const TMap& map) {
    Put(map.KeyType);
    Put(map.ValueType);
    WriteI32(map.Count);
}

void TBinaryProtocol::WriteListBegin(const TList& list) {
    Put(list.ElementType);
    WriteI32(list.Count);
}

void TBinaryProtocol::WriteBinary(ByteView bytes) {
    WriteI32(static_cast<std::int32_t>(bytes.size()));
    Transport->Write(bytes);
}

TMessage TBinaryProtocol::ReadMessageBegin() {
    const std::int32_t first = ReadI32();
    if (first >= 0) {
        if (strictRead) throw TProtocolException("Missing version in readMessageBegin, old client?");
        // The first word was already the name's length, so the name's bytes follow at once.
        return {TextOf(ReadBytes(first)), Take<TMessageType>(), ReadI32()};
    }
    const std::uint32_t version = static_cast<std::uint32_t>(first) & kVersionMask;
    if (version != kVersion) throw TProtocolException(fmt::format("Bad version in ReadMessageBegin: {}", version));
    return {ReadString(), TMessageType{static_cast<std::uint8_t>(first)}, ReadI32()};
}

TField TBinaryProtocol::ReadFieldBegin() {
    TField field{.Type = Take<TType>()};
    // Stop ends a struct and has no id behind it; reading one would eat into the next value.
    if (field.Type != TType::Stop) field.ID = ReadI16();
    return field;
}

Bytes TBinaryProtocol::ReadBytes(std::int32_t length) {
    Spend(length);
    // Rejects a negative length, which Spend lets through, and one above kMaxLength.
    RequireBytes(length);
    // A stream cannot say whether the announced bytes will come, so memory is taken as they do.
    Bytes bytes;
    // A length of 150000 is read in steps of 65536, 65536 and 18928 bytes.
    for (int done = 0; done < length; done += kReadStep) {
        const int step = std::min(length - done, kReadStep);
        bytes.resize(done + step);
        Transport->ReadAll(bytes, done, step);
    }
    return bytes;
}

void TBinaryProtocol::Spend(int length) {
    if (!readBudget || length < 0) return;
    *readBudget -= length;
    // With a budget of 10, an I32 leaves 6 and an I64 then makes it -2 and throws. The budget
    // stays negative, so later reads fail too.
    if (*readBudget < 0) throw TProtocolException(fmt::format("Message length exceeded: {}", length));
}

}  // namespace Quarn::Rpc
