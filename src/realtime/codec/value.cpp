/*
 * Holds a value together with a pointer to its run-time type, and converts between values and
 * text. `NewObject` and `NewArray` set both parts together, so that the type describes the data.
 * `ToString` and `ParseText` are counterparts for booleans and numbers, which lets the codec
 * change one scalar type into another by way of text.
 */
#include "realtime/codec/value.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "realtime/base/errors.h"

namespace Quarn::Rpc::inline Serialize {
namespace {

std::string_view Trimmed(std::string_view text) {
    // Taken as `unsigned char`, because `std::isspace` is undefined for negative values other than
    // EOF.
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsWord(std::string_view text, std::string_view lowerCaseWord) {
    // Only `text` is lowered, so the second argument must already be in lower case.
    return std::ranges::equal(text, lowerCaseWord, {}, [](unsigned char c) { return std::tolower(c); });
}

}  // namespace

Value Value::NewObject(const RpcType& type) {
    if (!type.create) throw InvalidCastError(type.FullName() + " is not a wire struct");
    Value value;
    value.type = &type;
    value.data = type.create();
    return value;
}

Value Value::NewArray(const RpcType& arrayType, List elements) {
    if (!arrayType.element) throw InvalidCastError(arrayType.FullName() + " is not an array");
    for (const Value& element : elements) {
        // Types are compared by address, which works because each type has a single description.
        // The match is exact: a 32-bit integer is refused in an array of 64-bit ones. Null
        // elements fit any array.
        if (!element.IsNull() && element.type != arrayType.element) element.FailCast(arrayType.element->info);
    }
    Value value;
    value.type = &arrayType;
    value.data = std::move(elements);
    return value;
}

const RpcType& Value::GetType() const {
    if (IsNull()) throw NullReferenceError("The value is null");
    return *type;
}

RpcSerializable& Value::Object() const {
    const auto* object = GetIf<std::shared_ptr<RpcSerializable>>();
    if (!object) FailCast(typeid(RpcSerializable));
    return **object;
}

std::string Value::ToString() const {
    if (IsNull()) return {};
    const auto text = [this]<class T>(const T& held) -> std::string {
        if constexpr (std::same_as<T, bool>) {
            return held ? "True" : "False";
        } else if constexpr (std::same_as<T, double>) {
            // At most 15 significant digits, with an exponent for large numbers: 1e20 becomes
            // "1E+20", which `ParseText` reads back.
            return fmt::format("{:.15G}", held);
        } else if constexpr (IsScalar(KindOf<T>())) {
            return fmt::format("{}", held);
        } else {
            // Arrays, and structs without a `ToString`, give only their type's name, not their
            // contents.
            return type->toString ? type->toString(Object()) : type->FullName();
        }
    };
    return std::visit(text, data);
}

void Value::FailCast(const std::type_info& target) const {
    // For a null value `GetType` throws first, so a failed cast of null surfaces as
    // `NullReferenceError`.
    throw InvalidCastError(fmt::format("Cannot convert {} to {}", GetType().FullName(), TypeName(target)));
}

template <class T>
T ParseText(std::string_view text) {
    std::string_view word = Trimmed(text);
    if constexpr (std::same_as<T, bool>) {
        if (IsWord(word, "true")) return true;
        if (IsWord(word, "false")) return false;
    } else {
        // `std::from_chars` takes no leading plus, so one is dropped: "+5" reads as 5. The plus in
        // "+-5" stays, which makes it fail rather than read as -5.
        if (word.starts_with('+') && !word.starts_with("+-")) word.remove_prefix(1);
        T number{};
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, number);
        // The whole word must be used up and the number must fit: "12x" and "1.0" fail for an
        // integer, and "256" for a byte.
        if (error == std::errc{} && stop == end) return number;
    }
    throw FormatError(fmt::format("\"{}\" does not convert to {}", text, TypeName(typeid(T))));
}

// The template's body is visible only in this file, so other files can link only against the types
// instantiated here.
template bool ParseText(std::string_view);
template std::uint8_t ParseText(std::string_view);
template std::int16_t ParseText(std::string_view);
template std::int32_t ParseText(std::string_view);
template std::int64_t ParseText(std::string_view);
template double ParseText(std::string_view);

}  // namespace Quarn::Rpc::inline Serialize

namespace Quarn::Rpc::inline Util {

std::string JSONUtil::stringify(const Value& object) {
    // Null is refused here, whereas `ToString` alone would give an empty text.
    if (object.IsNull()) throw NullReferenceError("The value is null");
    return object.ToString();
}

}  // namespace Quarn::Rpc::inline Util
