/*
 * Turns a request's JSON body and query into checked values. The constructor parses the body once
 * and keeps the object; the readers look members up there and return a usable value or throw a
 * Refusal through Refuse. Stars and Seconds build on Text, and CheckNumbers and CheckTexts call
 * the readers only for their exceptions.
 */
#include "server/fields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "server/records.h"
#include "server/refusal.h"

namespace server {
namespace {

[[noreturn]] void Refuse(const char* key, const char* expected) {
    throw Refusal(Code::BadRequest, fmt::format("\"{}\" must be {}", key, expected));
}

/// None unless the whole text is a number.
template <class T>
std::optional<T> Parse(const std::string& text) {
    T value{};
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" gives 12 but leaves ptr
    // short of end, and the result is none.
    return result.ec == std::errc{} && result.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

Fields::Fields(const std::string& body) : object(Json::parse(body, nullptr, /*allow_exceptions=*/false)) {
    // With exceptions off, malformed JSON parses to a discarded value, which is no object either.
    if (!object.is_object()) throw Refusal(Code::BadRequest, "the body is not a JSON object");
}

int Fields::Number(const char* key) const {
    constexpr std::uint64_t kLargest = std::numeric_limits<int>::max();
    const auto value = object.find(key);
    // Compared in 64 bits before the narrowing, so 2147483648 is refused, not wrapped.
    if (value == object.end() || !value->is_number_unsigned() || value->get<std::uint64_t>() > kLargest) {
        Refuse(key, "a whole number, not negative");
    }
    return value->get<int>();
}

std::string Fields::Text(const char* key) const {
    const auto value = object.find(key);
    if (value == object.end() || value->is_null()) return {};
    if (!value->is_string()) Refuse(key, "a text");
    return value->get<std::string>();
}

std::string Fields::Text(const char* key, std::size_t maxBytes) const {
    std::string text = Text(key);
    if (text.size() > maxBytes) Refuse(key, fmt::format("a text of at most {} bytes", maxBytes).c_str());
    return text;
}

StarFlags Fields::Stars(const char* key) const {
    // The second and third stars occur only with the first.
    constexpr StarFlags kPossible[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    const std::string text = Text(key);
    for (const StarFlags& stars : kPossible) {
        if (text == ConditionText(stars)) return stars;
    }
    Refuse(key, "three star flags such as [1,0,1], with none set for a loss");
}

double Fields::Seconds(const char* key) const {
    const std::optional<double> seconds = Parse<double>(Text(key));
    // from_chars also accepts "inf" and "nan"; a negative number passes.
    if (!seconds || !std::isfinite(*seconds)) Refuse(key, "a number of seconds as text");
    return *seconds;
}

void Fields::CheckNumbers(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        // A member that is present but null is refused here, while CheckTexts lets it pass.
        if (Has(key)) Number(key);
    }
}

void Fields::CheckTexts(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) Text(key);
}

void Fields::CheckReal(const char* key) const {
    // Has comes first: operator[] on a const object needs an existing key.
    if (Has(key) && !(object[key].is_number() && object[key] >= 0)) Refuse(key, "a number, not negative");
}

int QueryNumber(const Request& request, const char* key) {
    const auto text = request.query.find(key);
    // Unlike Number, this lets negative values through.
    const std::optional<int> number = text == request.query.end() ? std::nullopt : Parse<int>(text->second);
    if (!number) Refuse(key, "a whole number");
    return *number;
}

}  // namespace server
