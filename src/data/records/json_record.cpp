/*
 * Converts between nlohmann JSON values and the plain fields of records. `Parse` owns the tree and
 * lends out readers that merely point into it, which is why they die with the callback. The `Read`
 * functions convert one value and throw through `Refuse`, which `ReadJson` turns into an empty
 * optional. The `JsonWriter` functions at the end go the other way and render single values.
 */
#include "data/records/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

/// Far more than any record has, and little enough to be written out again without exhausting the stack.
constexpr int kMostLevels = 64;

// The countdown also bounds this recursion. With `levels` 1, [1] passes, but [[1]] does not, as
// its inner list arrives at 0.
bool DeeperThan(const Json& value, int levels) {
    if (!value.is_structured()) return false;
    return levels == 0 || std::ranges::any_of(value, [&](const Json& inner) { return DeeperThan(inner, levels - 1); });
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Folds ASCII letters alone, whatever the locale; other bytes have to be equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

[[noreturn]] void Refuse(const Json& value, std::string_view wanted) {
    throw UnreadableJson(fmt::format("this {} is not {}", value.type_name(), wanted));
}

/// Not a number for whatever is neither a number nor a numeric text.
double AsNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (const auto* text = value.get_ptr<const std::string*>()) {
        double number = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        // The whole text has to be used up: "12" gives 12, while "12px" and "" fall through to
        // NaN.
        if (error == std::errc{} && end == text->data() + text->size()) return number;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

template <class Number>
bool Fits(double number) {
    // NaN fails both comparisons, so this also turns away what `AsNumber` could not convert.
    // `lowest` is needed because `min` of a float is its smallest positive value.
    return number >= std::numeric_limits<Number>::lowest() && number <= std::numeric_limits<Number>::max();
}

}  // namespace

void JsonReader::Parse(std::string_view text, const std::function<void(const JsonReader&)>& use) {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || DeeperThan(root, kMostLevels)) throw UnreadableJson("this text is not JSON");
    use(JsonReader(root));
}

void JsonReader::Read(int& to) const {
    const double number = AsNumber(*value);
    // Checked before the cast, which is undefined for a double outside the range of int. 3.0 and
    // "3" pass, 3.5 is refused.
    if (!Fits<int>(number) || number != std::trunc(number)) Refuse(*value, "an integer");
    to = int(number);
}

void JsonReader::Read(float& to) const {
    const double number = AsNumber(*value);
    if (!Fits<float>(number)) Refuse(*value, "a number");
    to = float(number);
}

void JsonReader::Read(bool& to) const {
    if (!value->is_boolean()) Refuse(*value, "true or false");
    to = value->get<bool>();
}

void JsonReader::Read(std::string& to) const {
    if (value->is_structured()) Refuse(*value, "a text");
    // A number or a flag becomes its JSON spelling, 12 turning into "12"; null keeps the old text.
    if (!IsNull()) to = Written();
}

std::optional<JsonReader> JsonReader::Member(std::string_view key) const {
    if (!value->is_object()) Refuse(*value, "a record");
    if (const auto exact = value->find(key); exact != value->end()) return JsonReader(*exact);
    // Object members are sorted by name, so among several that differ in case the first in byte
    // order wins: "ID" before "Id".
    for (const auto& [name, member] : value->get_ref<const Json::object_t&>()) {
        if (SameLetters(name, key)) return JsonReader(member);
    }
    return std::nullopt;
}

bool JsonReader::IsKindOf(const bool&) const {
    return value->is_boolean();
}

bool JsonReader::IsKindOf(const std::string&) const {
    return value->is_string();
}

bool JsonReader::IsNumber() const {
    return value->is_number();
}

bool JsonReader::IsList() const {
    return value->is_array();
}

bool JsonReader::IsNull() const {
    return value->is_null();
}

std::string JsonReader::Written() const {
    return value->is_string() ? value->get<std::string>() : value->dump(2);
}

void JsonReader::ForEach(const std::function<void(const JsonReader&)>& use) const {
    if (!value->is_array()) Refuse(*value, "a list");
    for (const Json& element : *value) use(JsonReader(element));
}

std::string JsonWriter::Written(int value) {
    return std::to_string(value);
}

std::string JsonWriter::Written(float value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char digits[64];
    std::string text(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr);
    // Keeps whole floats recognisable as such: 2 is written as 2.0.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string JsonWriter::Written(std::string_view value) {
    // `replace` swaps invalid UTF-8 for the replacement character, where the default handler would
    // throw.
    return Json(value).dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}
