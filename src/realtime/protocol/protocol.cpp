/*
 * Holds the parts of reading that do not depend on the encoding: the nesting limit, the check of
 * announced lengths, and the skipping of unwanted values. Skip calls itself for the contents of
 * structs and containers, and each level holds a Nesting, so hostile or broken input cannot
 * exhaust the stack.
 */
#include "realtime/protocol/protocol.h"

#include <fmt/format.h>

namespace Quarn::Rpc {
namespace {

// Stop, Void and unknown tags are not listed, because Skip consumes nothing for them.
bool HasBytes(TType type) {
    using enum TType;
    constexpr std::array kWithBytes{Bool, Byte, Double, I16, I32, I64, String, Struct, Map, Set, List};
    return std::ranges::find(kWithBytes, type) != kWithBytes.end();
}

/// Skips `count` entries, each of one value of every type in `entry`.
void SkipEntries(TProtocol& protocol, std::int32_t count, std::initializer_list<TType> entry) {
    if (std::ranges::none_of(entry, HasBytes)) return;  // No bytes would bound the loop.
    const TProtocol::Nesting nesting{protocol};
    // Each entry takes at least one byte, so a count above the bytes left is refused before the
    // loop. This is a lower bound: ten Byte to I32 entries need 50 bytes, but only 10 are asked
    // for.
    protocol.RequireBytes(count);
    for (std::int32_t i = 0; i < count; ++i) {
        for (const TType type : entry) TProtocolUtil::Skip(protocol, type);
    }
}

}  // namespace

TProtocol::Nesting::Nesting(TProtocol& protocol) : depth(protocol.depth) {
    // Tested before the increment, because a constructor that throws gets no destructor call to
    // undo it. Level 64 is still accepted, and the next one throws.
    if (depth == kMaxDepth) throw TProtocolException("Values are nested too deeply");
    ++depth;
}

void TProtocol::RequireBytes(std::int32_t count) const {
    if (count < 0 || count > kMaxLength) throw TProtocolException(fmt::format("Invalid length: {}", count));
    // When the transport cannot tell what remains, count is compared with itself and passes.
    if (count > Transport->Remaining().value_or(count)) throw TTransportException::EndOfInput();
}

void TProtocolUtil::Skip(TProtocol& protocol, TType type) {
    switch (type) {
        case TType::Bool: protocol.ReadBool(); break;
        case TType::Byte: protocol.ReadByte(); break;
        case TType::Double: protocol.ReadDouble(); break;
        case TType::I16: protocol.ReadI16(); break;
        case TType::I32: protocol.ReadI32(); break;
        case TType::I64: protocol.ReadI64(); break;
        case TType::String: protocol.ReadBinary(); break;
        // ReadFields takes the Nesting for a struct, as SkipEntries does for a container.
        case TType::Struct: protocol.ReadFields([&](const TField& field) { Skip(protocol, field.Type); }); break;
        case TType::Map: {
            const TMap map = protocol.ReadMapBegin();
            SkipEntries(protocol, map.Count, {map.KeyType, map.ValueType});
            protocol.ReadMapEnd();
            break;
        }
        case TType::Set: {
            const TSet set = protocol.ReadSetBegin();
            SkipEntries(protocol, set.Count, {set.ElementType});
            protocol.ReadSetEnd();
            break;
        }
        case TType::List: {
            const TList list = protocol.ReadListBegin();
            SkipEntries(protocol, list.Count, {list.ElementType});
            protocol.ReadListEnd();
            break;
        }
        default: break;
    }
}

}  // namespace Quarn::Rpc
