#pragma once

#include "realtime/codec/value.h"
#include "realtime/protocol/protocol.h"

/// Between the program's types and the wire's.
namespace Quarn::Rpc::inline Serialize::TypeAdapter {

/// The tag under which a type travels. Throws for one that cannot.
TType GetCode(const RpcType& type);

/// Whether it is a primitive, a text, an array, a wire struct or void.
bool CheckRpcType(const RpcType& type);

/// The empty result that a reply is read into; null for no type.
Value GetWrap(const RpcType* type);

const Value::List& ConvertToList(const Value& array);

/// An element type does not lead to its array's type, so this takes the latter.
Value ConvertToArray(Value::List list, const RpcType& arrayType);

}  // namespace Quarn::Rpc::inline Serialize::TypeAdapter
