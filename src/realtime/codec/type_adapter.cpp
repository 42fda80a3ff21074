/*
 * Maps the kind of a run-time type to its wire tag and to an empty value of that type, and moves
 * lists in and out of array values. Kinds that cannot travel end in an exception, not in a
 * substitute tag.
 */
#include "realtime/codec/type_adapter.h"

namespace Quarn::Rpc::inline Serialize::TypeAdapter {
namespace {

using enum RpcType::Kind;

[[noreturn]] void Refuse(const RpcType& type) {
    throw NotSupportedError(type.FullName() + " is not supported");
}

}  // namespace

TType GetCode(const RpcType& type) {
    switch (type.kind) {
        case Void: return TType::Void;
        case Bool: return TType::Bool;
        case Byte: return TType::Byte;
        case Int16: return TType::I16;
        case Int32: return TType::I32;
        case Int64: return TType::I64;
        case Double: return TType::Double;
        case Text: return TType::String;
        case Array: return TType::List;
        case Struct: return TType::Struct;
        // Arithmetic types without a tag, such as `float`, give `RpcError`, while wholly unknown
        // types reach `Refuse` and give `NotSupportedError`.
        case OtherPrimitive: throw RpcError("Dose not support");
        case Other: break;
    }
    Refuse(type);
}

bool CheckRpcType(const RpcType& type) {
    // Wider than `GetCode`: `float` passes here but has no tag. `GetWrap` can thus make an empty
    // array of `float`, whose elements `GetCode` then refuses.
    return type.kind != Other;
}

Value GetWrap(const RpcType* type) {
    if (!type) return {};
    switch (type->kind) {
        case Bool: return false;
        case Byte: return std::uint8_t{};
        case Int16: return std::int16_t{};
        case Int32: return std::int32_t{};
        case Int64: return std::int64_t{};
        case Double: return 0.0;
        case Text: return "";
        case Struct: return Value::NewObject(*type);
        case OtherPrimitive: throw NotFoundWrapObjectException("Unable to find " + type->FullName() + " wrap type");
        case Array:
            if (CheckRpcType(*type->element)) return Value::NewArray(*type, {});
            break;
        case Void:
        case Other: break;
    }
    Refuse(*type);
}

// The reference points into `array`, which must outlive its use. A null value holds no list and
// throws as well.
const Value::List& ConvertToList(const Value& array) {
    const auto* list = array.GetIf<Value::List>();
    if (!list) throw RpcError("cannot be converted to a lis");
    return *list;
}

Value ConvertToArray(Value::List list, const RpcType& arrayType) {
    return Value::NewArray(arrayType, std::move(list));
}

}  // namespace Quarn::Rpc::inline Serialize::TypeAdapter
