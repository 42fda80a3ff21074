/*
 * Writes values as tagged fields and reads them back, led by the run-time type descriptions.
 * Writing takes each tag from the declared type and converts the held value to it; structs and
 * lists recurse into their members. Reading follows the tag found on the wire for a field, but the
 * declared type for a list's elements and for the struct to create. `GetFieldIdMapping` serves
 * both directions, so a property that it leaves out is neither written nor read.
 */
#include "realtime/codec/codec.h"

#include <fmt/format.h>

#include "realtime/codec/type_adapter.h"
#include "realtime/frame/rpc_body.h"

namespace Quarn::Rpc::inline Serialize {
namespace {

/// Some peers tag a list so.
constexpr TType kForeignList{15};

/// Numbers pass through their text form. Only a double changes on the way, to the 15 digits that peers expect.
template <class T>
T Converted(const Value& value) {
    // A held value of the right type is returned as it is, except a double: 0.1 + 0.2 goes out as
    // 0.3. Any other value must parse as the target: the integer 300 for a byte throws
    // `FormatError`, and so does null, whose text is empty.
    if (const T* exact = value.GetIf<T>(); exact && !std::same_as<T, double>) return *exact;
    return ParseText<T>(value.ToString());
}

const PropertyInfo* Find(const Codec::FieldMap& fields, std::int16_t id) {
    const auto found = std::ranges::find(fields, id, &Codec::FieldMap::value_type::first);
    return found == fields.end() ? nullptr : found->second;
}

void WriteList(TProtocol& oprot, const Value& array) {
    // This comes first because it throws for a value without a list, before `element` is
    // dereferenced below.
    const Value::List& elements = TypeAdapter::ConvertToList(array);
    const TType code = TypeAdapter::GetCode(*array.GetType().element);
    oprot.WriteListBegin({Codec::FromByteToEnum(code), static_cast<std::int32_t>(elements.size())});
    for (const Value& element : elements) {
        if (code == TType::Struct) {
            Codec::WriteStruct(oprot, element);
        } else {
            Codec::WritePrimitiveNoTag(oprot, element, code);
        }
    }
    oprot.WriteListEnd();
}

}  // namespace

Codec::FieldMap Codec::GetFieldIdMapping(const Value& object) {
    FieldMap fields;
    for (const PropertyInfo& property : object.GetType().properties) {
        // A property takes part only with exactly one attribute and an id from 1 to 32767; others
        // are passed over silently. The result points into the type's own property list and keeps
        // its order.
        if (property.attributes.size() != 1) continue;
        const std::int16_t id = property.attributes.front().Id;
        if (id <= 0) continue;
        if (Find(fields, id)) throw DuplicateKeyError(fmt::format("Two fields have the id {}", id));
        fields.emplace_back(id, &property);
    }
    return fields;
}

TType Codec::FromByteToEnum(TType code) {
    using enum TType;
    constexpr std::array kUnchanged{Stop, Void, Bool, Byte, Double, I16, I32, I64, String, Struct, Map, Set};
    if (code == kForeignList) return List;
    if (std::ranges::find(kUnchanged, code) == kUnchanged.end()) throw RpcError("Type is invalid");
    return code;
}

void Codec::WriteStruct(TProtocol& oprot, const Value& param) {
    // Null is tested first, since `GetType` throws a different error for it.
    if (param.IsNull() || !TypeAdapter::CheckRpcType(param.GetType())) {
        throw RpcError("The serialized object cannot be null and must implement RpcSerializable");
    }
    const FieldMap fields = GetFieldIdMapping(param);
    if (fields.empty()) throw WriteStructException("Not found RpcField");
    oprot.WriteStructBegin({param.GetType().FullName()});
    for (const auto& [id, property] : fields) {
        // The tag comes from the property's declared type, not from what the value holds at the
        // moment.
        WriteField(oprot, property->get(param.Object()), TypeAdapter::GetCode(property->type()), id);
    }
    // Tells the reader that no more fields follow; without it, the next bytes would be taken for a
    // field header.
    oprot.WriteFieldStop();
    oprot.WriteStructEnd();
}

void Codec::WritePrimitive(TProtocol& oprot, const Value& result, TType type, std::int16_t id) {
    // A void result leaves no trace in the output, not even a field header.
    if (type == TType::Void) return;
    oprot.WriteFieldBegin({"p", type, id});
    WritePrimitiveNoTag(oprot, result, type);
    oprot.WriteFieldEnd();
}

void Codec::WritePrimitiveNoTag(TProtocol& oprot, const Value& result, TType type) {
    switch (type) {
        case TType::Void: return;
        case TType::Bool: return oprot.WriteBool(Converted<bool>(result));
        case TType::Byte: return oprot.WriteByte(Converted<std::uint8_t>(result));
        case TType::I16: return oprot.WriteI16(Converted<std::int16_t>(result));
        case TType::I32: return oprot.WriteI32(Converted<std::int32_t>(result));
        case TType::I64: return oprot.WriteI64(Converted<std::int64_t>(result));
        case TType::Double: return oprot.WriteDouble(Converted<double>(result));
        // Anything with a text form can fill a string field: a boolean true travels as "True".
        case TType::String: return oprot.WriteString(result.ToString());
        case TType::List: return WriteList(oprot, result);
        case TType::Map:
        case TType::Set: throw RpcError("Does not support");
        default: throw RpcError("An unsupported data type");
    }
}

void Codec::WriteField(TProtocol& oprot, const Value& value, TType type, std::int16_t id) {
    // Structs branch off here because `WritePrimitiveNoTag` has no case for them and would throw.
    if (type != TType::Struct) return WritePrimitive(oprot, value, type, id);
    oprot.WriteFieldBegin({"p", type, id});
    WriteStruct(oprot, value);
    oprot.WriteFieldEnd();
}

Bytes Codec::WriteBody(const TStruct& body, const std::function<void(TProtocol&)>& writeFields) {
    const auto oprot = RpcBody::GetOutProtocol();
    oprot->WriteStructBegin(body);
    // The callback writes whole fields only. The struct's start, the stop mark and its end are
    // added around it, so it must not write them itself.
    writeFields(*oprot);
    oprot->WriteFieldStop();
    oprot->WriteStructEnd();
    oprot->Transport->Flush();
    return oprot->Transport->GetBuffer().value();
}

void Codec::ReadStruct(TProtocol& iprot, const Value& result) {
    const FieldMap fields = GetFieldIdMapping(result);
    iprot.ReadFields([&](const TField& field) {
        // No property can have such an id, so the value is skipped to keep the stream in step. An
        // unknown positive id is an error instead. A property whose field does not arrive keeps
        // the value it was constructed with.
        if (field.ID <= 0) return TProtocolUtil::Skip(iprot, field.Type);
        const PropertyInfo* property = Find(fields, field.ID);
        if (!property) throw KeyNotFoundError(fmt::format("No field has the id {}", field.ID));
        property->set(result.Object(), ReadValue(iprot, field.Type, property->type()));
    });
}

Value Codec::ReadPrimitive(TProtocol& iprot, TType type, const RpcType& resultType) {
    switch (type) {
        case TType::Void: return {};
        case TType::Bool: return iprot.ReadBool();
        case TType::Byte: return iprot.ReadByte();
        case TType::I16: return iprot.ReadI16();
        case TType::I32: return iprot.ReadI32();
        case TType::I64: return iprot.ReadI64();
        case TType::Double: return iprot.ReadDouble();
        case TType::String: return iprot.ReadString();
        case TType::List: return ReadList(iprot, resultType);
        case TType::Map:
        case TType::Set: throw RpcError("Does not support");
        // The value's bytes must still be consumed, or the next field would be read from the
        // middle of this one. An unknown tag throws before anything is skipped.
        default: TProtocolUtil::Skip(iprot, FromByteToEnum(type)); return {};
    }
}

Value Codec::ReadValue(TProtocol& iprot, TType type, const RpcType& resultType) {
    if (type != TType::Struct) return ReadPrimitive(iprot, type, resultType);
    Value object = Value::NewObject(resultType);
    // `object` shares ownership of the struct, so filling it through a const reference changes the
    // instance returned below.
    ReadStruct(iprot, object);
    return object;
}

Value Codec::ReadList(TProtocol& iprot, const RpcType& arrayType) {
    const TProtocol::Nesting nesting{iprot};
    const TList header = iprot.ReadListBegin();  // Its element type is ignored: the declared one counts.
    // Only an array type has an element type, and the next line dereferences it.
    if (!arrayType.element) throw InvalidCastError("Cannot convert a list to " + arrayType.FullName());
    const TType code = TypeAdapter::GetCode(*arrayType.element);
    iprot.RequireBytes(header.Count);
    Value::List elements;
    // The vector grows as elements arrive, and no space is reserved from the count. A count of 0
    // gives an empty array.
    for (std::int32_t i = 0; i < header.Count; ++i) elements.push_back(ReadValue(iprot, code, *arrayType.element));
    iprot.ReadListEnd();
    return TypeAdapter::ConvertToArray(std::move(elements), arrayType);
}

}  // namespace Quarn::Rpc::inline Serialize
