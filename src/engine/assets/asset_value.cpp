/*
 * Reads typed values out of a JSON asset and names the field in each complaint. Parse makes the
 * tree that owns the data; Find, Members and Items give views into it and lengthen the field's
 * path as they descend, and the ReadValue overloads check and convert what a view points at. A
 * view holds a bare pointer, so the parsed tree must outlive it. A mismatch ends in Fail, which
 * throws.
 */
#include "engine/assets/asset_value.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

namespace {

std::vector<float> Numbers(const AssetValue& from, std::size_t least, std::size_t most) {
    auto numbers = from.As<std::vector<float>>();
    if (numbers.size() < least || numbers.size() > most) from.Fail(fmt::format("expected {} numbers", most));
    // Fills a shorter list up with zeros, so that callers can index up to `most`: [1, 2] read as a
    // Vec3 becomes 1, 2, 0.
    numbers.resize(most);
    return numbers;
}

}  // namespace

std::shared_ptr<const AssetJson> AssetValue::Parse(std::string_view text) {
    // Comes first, so that a text nested too deeply never reaches the parser.
    if (NestsTooDeeply(text)) throw AssetError(fmt::format("nests deeper than {} levels", kMostJsonLevels));
    try {
        return std::make_shared<const AssetJson>(AssetJson::parse(text));
    } catch (const AssetJson::exception& error) {
        // Turned into an AssetError, so that callers have one type to catch for syntax and content
        // alike.
        throw AssetError(error.what());
    }
}

void AssetValue::Fail(std::string_view complaint) const {
    throw AssetError(field.empty() ? std::string(complaint) : fmt::format("{}: {}", field, complaint));
}

bool AssetValue::IsText() const {
    return json->is_string();
}

bool AssetValue::IsNumber() const {
    return json->is_number();
}

AssetValue AssetValue::operator[](std::string_view key) const {
    if (auto member = Find(key)) return *member;
    // The view of the whole object under the missing key serves only to build the path for the
    // complaint. Fail does not return, so no value is needed after it.
    Member(*json, key).Fail("is missing");
}

std::optional<AssetValue> AssetValue::Find(std::string_view key) const {
    if (!json->is_object()) Fail("expected an object");
    const auto found = json->find(std::string(key));
    if (found == json->end()) return std::nullopt;
    return Member(*found, key);
}

std::vector<std::pair<std::string, AssetValue>> AssetValue::Members() const {
    if (!json->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, AssetValue>> members;
    for (auto it = json->begin(); it != json->end(); ++it) members.emplace_back(it.key(), Member(*it, it.key()));
    return members;
}

std::vector<AssetValue> AssetValue::Items() const {
    if (!json->is_array()) Fail("expected a list");
    std::vector<AssetValue> items;
    for (const AssetJson& item : *json) {
        // A name says more to the asset's author than a position.
        const bool named = item.is_object() && item.contains("name") && item["name"].is_string();
        // Gives labels such as children[Door], or children[2] for an item without a name, where
        // the number of items so far is the position.
        const std::string label = named ? item["name"].get<std::string>() : std::to_string(items.size());
        items.emplace_back(item, fmt::format("{}[{}]", field, label));
    }
    return items;
}

void AssetValue::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!json->is_object()) Fail("expected an object");
    for (auto it = json->begin(); it != json->end(); ++it) {
        // The extended path names the unknown member itself, and the first one found ends the
        // check.
        if (std::ranges::find(keys, it.key()) == keys.end()) Member(*it, it.key()).Fail("is not a known field");
    }
}

int AssetValue::Choice(std::span<const std::string_view> names) const {
    const auto found = std::ranges::find(names, As<std::string>());
    if (found == names.end()) Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
    return int(found - names.begin());
}

AssetValue AssetValue::Member(const AssetJson& value, std::string_view key) const {
    // An empty path means the root, whose members get no leading dot: "parts" at the top,
    // "parts[0].anchor" further down.
    return AssetValue(value, field.empty() ? std::string(key) : fmt::format("{}.{}", field, key));
}

void ReadValue(const AssetValue& from, bool& to) {
    if (!from.Json().is_boolean()) from.Fail("expected true or false");
    to = from.Json().get<bool>();
}

void ReadValue(const AssetValue& from, int& to) {
    const AssetJson& json = from.Json();
    // Compared as a double, before get<int> could cut a larger number short. A number written as
    // 3.0 is refused too, since JSON for Modern C++ stores it as a floating-point value.
    if (!json.is_number_integer() || std::abs(json.get<double>()) > std::numeric_limits<int>::max()) {
        from.Fail("expected a whole number");
    }
    to = json.get<int>();
}

void ReadValue(const AssetValue& from, float& to) {
    if (!from.IsNumber()) from.Fail("expected a number");
    to = from.Json().get<float>();
}

void ReadValue(const AssetValue& from, std::string& to) {
    if (!from.IsText()) from.Fail("expected a text");
    to = from.Json().get<std::string>();
}

void ReadValue(const AssetValue& from, Vec2& to) {
    const auto n = Numbers(from, 2, 2);
    to = {n[0], n[1]};
}

void ReadValue(const AssetValue& from, Vec3& to) {
    // Two numbers are enough here, unlike for the other vectors.
    const auto n = Numbers(from, 2, 3);
    to = {n[0], n[1], n[2]};
}

void ReadValue(const AssetValue& from, Vec4& to) {
    const auto n = Numbers(from, 4, 4);
    to = {n[0], n[1], n[2], n[3]};
}

void ReadValue(const AssetValue& from, Color& to) {
    const auto color = Color::Parse(from.As<std::string>());
    if (!color) from.Fail("expected #rrggbb or #rrggbbaa");
    to = *color;
}

void ReadValue(const AssetValue& from, Rect& to) {
    const auto n = Numbers(from, 4, 4);
    to = Rect::At({n[0], n[1]}, {n[2], n[3]});
}
