#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/type_name.h"

namespace Quarn::Rpc::inline Serialize {

class Value;
class RpcProperties;
struct RpcType;

/// Marks a wire struct. It has a default constructor and lists its fields (see `RpcProperties`).
struct RpcSerializable {
    bool operator==(const RpcSerializable&) const = default;
};

/// Gives a property its field id.
struct RpcPropertyAttribute {
    explicit RpcPropertyAttribute(int id) : Id(static_cast<std::int16_t>(id)) {}

    std::int16_t Id;
};

/// One member of a wire struct.
struct PropertyInfo {
    const RpcType& (*type)();  // Asked late, so that a struct can hold an array of itself.
    std::vector<RpcPropertyAttribute> attributes;
    std::function<Value(const RpcSerializable&)> get;
    std::function<void(RpcSerializable&, const Value&)> set;
};

/// What the codec knows about a C++ type at run time. There is one for each type: see `TypeOf`.
struct RpcType {
    enum class Kind { Void, Bool, Byte, Int16, Int32, Int64, Double, OtherPrimitive, Text, Array, Struct, Other };

    std::string FullName() const { return TypeName(info); }

    Kind kind;
    const std::type_info& info;

    const RpcType* element = nullptr;  ///< Of an array.

    // Of a wire struct.
    std::shared_ptr<RpcSerializable> (*create)() = nullptr;
    std::string (*toString)(const RpcSerializable&) = nullptr;  ///< If it has a `ToString`.
    std::vector<PropertyInfo> properties;
};

template <class T>
concept WireStruct = std::derived_from<T, RpcSerializable>;

/// Arrays are `std::vector`s.
template <class T>
concept WireArray = std::same_as<T, std::vector<typename T::value_type>>;

/// A `std::optional` is its value's type, and may be null.
template <class T>
concept Nullable = std::same_as<T, std::optional<typename T::value_type>>;

template <class T>
constexpr RpcType::Kind KindOf() {
    using enum RpcType::Kind;
    if (std::is_void_v<T>) return Void;
    if (std::same_as<T, bool>) return Bool;
    if (std::same_as<T, std::uint8_t>) return Byte;
    if (std::same_as<T, std::int16_t>) return Int16;
    if (std::same_as<T, std::int32_t>) return Int32;
    if (std::same_as<T, std::int64_t>) return Int64;
    if (std::same_as<T, double>) return Double;
    if (std::is_arithmetic_v<T>) return OtherPrimitive;
    if (std::same_as<T, std::string>) return Text;
    if (WireArray<T>) return Array;
    return WireStruct<T> ? Struct : Other;
}

/// A boolean, a text or a number that the wire can carry.
constexpr bool IsScalar(RpcType::Kind kind) {
    using enum RpcType::Kind;
    return (kind >= Bool && kind <= Double) || kind == Text;
}

}  // namespace Quarn::Rpc::inline Serialize
