#pragma once

#include "realtime/codec/value.h"
#include "realtime/protocol/protocol.h"

namespace Quarn::Rpc::inline Serialize {

/// Base of the messages: how values and wire structs become tagged fields, and back.
class Codec {
public:
    using Types = std::span<const RpcType* const>;
    using FieldMap = std::vector<std::pair<std::int16_t, const PropertyInfo*>>;

    virtual ~Codec() = default;

    virtual void Encode() = 0;
    virtual void Decode(Types types) = 0;

    /// The fields of a wire struct with their ids, in the order in which they are written.
    static FieldMap GetFieldIdMapping(const Value& object);
    /// The tag for skipping a value and for a list's header. Tag 15 stands for a list; the list tag itself is invalid.
    static TType FromByteToEnum(TType code);

    static void WriteStruct(TProtocol& oprot, const Value& param);
    /// Writes a field that is not a struct, converting `result` to `type` through its text form.
    static void WritePrimitive(TProtocol& oprot, const Value& result, TType type, std::int16_t id);
    static void WritePrimitiveNoTag(TProtocol& oprot, const Value& result, TType type);

    /// Reads fields into the wire struct that `result` holds.
    static void ReadStruct(TProtocol& iprot, const Value& result);
    /// Null for a void value and for one that is skipped. `resultType` says what a list's elements are.
    static Value ReadPrimitive(TProtocol& iprot, TType type, const RpcType& resultType);

protected:
    /// A field or a value of any type, struct or not.
    static void WriteField(TProtocol& oprot, const Value& value, TType type, std::int16_t id);
    static Value ReadValue(TProtocol& iprot, TType type, const RpcType& resultType);

    /// The bytes of a message body: one struct, whose fields `writeFields` writes.
    static Bytes WriteBody(const TStruct& body, const std::function<void(TProtocol&)>& writeFields);

private:
    static Value ReadList(TProtocol& iprot, const RpcType& arrayType);
};

}  // namespace Quarn::Rpc::inline Serialize
