#pragma once

#include <string_view>
#include <variant>

#include "realtime/codec/rpc_type.h"

namespace Quarn::Rpc::inline Serialize {

template <class T>
const RpcType& TypeOf();

/// An argument, result or field whose type is known only at run time; or null. Anything converts to it: a type that
/// the wire cannot carry is refused when it is encoded. Copies share a wire struct.
class Value {
public:
    using List = std::vector<Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string{text}) {}
    Value(std::string_view text) : Value(std::string{text}) {}
    template <class T>
    requires(!std::same_as<T, Value> && !std::same_as<T, List>) Value(T value);

    /// A default-constructed wire struct.
    static Value NewObject(const RpcType& type);
    static Value NewArray(const RpcType& arrayType, List elements);

    bool IsNull() const { return type == nullptr; }
    /// Throws `NullReferenceError` for null.
    const RpcType& GetType() const;

    /// The value if it is a `T`, which is a number, a boolean, a text or `List`.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&data);
    }
    RpcSerializable& Object() const;

    /// The value as exactly the type that it has, and null as an empty `T`. Throws `InvalidCastError` otherwise.
    template <class T>
    T As() const;

    /// The default text form: "True" and "False", doubles to 15 digits, nothing for null, and the type's name for
    /// what has no better.
    std::string ToString() const;

private:
    [[noreturn]] void FailCast(const std::type_info& target) const;

    const RpcType* type = nullptr;
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, double, std::string,
                 List, std::shared_ptr<RpcSerializable>>
        data;
};

/// The arguments of a call.
using Arguments = Value::List;

/// A wire struct lists its members in the order in which they are written:
///
///     static void Describe(RpcProperties& properties) { properties.Add(&RpcString::Str, RpcPropertyAttribute{1}); }
///
/// A member travels when it has exactly one attribute, with an id above 0.
class RpcProperties {
public:
    template <WireStruct Owner, class T>
    void Add(T Owner::*member, std::same_as<RpcPropertyAttribute> auto... attributes) {
        all.push_back({
            .type = &TypeOf<T>,
            .attributes = {attributes...},
            .get = [member](const RpcSerializable& owner) { return Value(static_cast<const Owner&>(owner).*member); },
            .set = [member](RpcSerializable& owner,
                            const Value& value) { static_cast<Owner&>(owner).*member = value.As<T>(); },
        });
    }

    std::vector<PropertyInfo> all;
};

template <class T>
RpcType DescribeType() {
    RpcType type{KindOf<T>(), typeid(T)};
    if constexpr (WireArray<T>) {
        type.element = &TypeOf<typename T::value_type>();
    } else if constexpr (WireStruct<T>) {
        type.create = []() -> std::shared_ptr<RpcSerializable> { return std::make_shared<T>(); };
        if constexpr (requires(const T& object) { object.ToString(); }) {
            type.toString = [](const RpcSerializable& object) { return static_cast<const T&>(object).ToString(); };
        }
        RpcProperties properties;
        T::Describe(properties);
        type.properties = std::move(properties.all);
    }
    return type;
}

template <class T>
const RpcType& TypeOf() {
    if constexpr (Nullable<T>) {
        return TypeOf<typename T::value_type>();
    } else {
        // Never destroyed: reading threads decode until they are joined at exit.
        static const RpcType& type = *new RpcType{DescribeType<T>()};
        return type;
    }
}

template <class T>
requires(!std::same_as<T, Value> && !std::same_as<T, Value::List>) Value::Value([[maybe_unused]] T value)
    : type(&TypeOf<T>()) {
    if constexpr (Nullable<T>) {
        *this = value ? Value(std::move(*value)) : Value();
    } else if constexpr (WireArray<T>) {
        List& elements = data.emplace<List>();
        elements.reserve(value.size());
        for (typename T::value_type element : value) elements.emplace_back(std::move(element));
    } else if constexpr (WireStruct<T>) {
        data.emplace<std::shared_ptr<RpcSerializable>>(std::make_shared<T>(std::move(value)));
    } else if constexpr (IsScalar(KindOf<T>())) {
        data.emplace<T>(std::move(value));
    }
}

template <class T>
T Value::As() const {
    if (IsNull()) return T{};
    if (type != &TypeOf<T>()) FailCast(typeid(T));
    if constexpr (Nullable<T>) {
        return As<typename T::value_type>();
    } else if constexpr (WireArray<T>) {
        T elements;
        for (const Value& element : std::get<List>(data)) elements.push_back(element.As<typename T::value_type>());
        return elements;
    } else if constexpr (WireStruct<T>) {
        return static_cast<const T&>(Object());
    } else if constexpr (IsScalar(KindOf<T>())) {
        return std::get<T>(data);
    } else {
        FailCast(typeid(T));
    }
}

/// Reads a number, or "True" or "False" in any case, from the whole of a text apart from blanks around it. Throws
/// `FormatError`. `T` is one of the wire's number types or `bool`.
template <class T>
T ParseText(std::string_view text);

}  // namespace Quarn::Rpc::inline Serialize

namespace Quarn::Rpc::inline Util::JSONUtil {

/// The object's text form. Throws for null.
std::string stringify(const Value& object);

}  // namespace Quarn::Rpc::inline Util::JSONUtil
