#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

/// Keeps the members of an object in the order written.
using AssetJson = nlohmann::ordered_json;

/// What is wrong with an asset, and in which field. Whoever catches it adds the file.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A view of one value in a JSON asset that knows the way to itself, so that each complaint names its field.
/// Every reading throws `AssetError` when the value is not what was asked for.
class AssetValue {
public:
    explicit AssetValue(const AssetJson& json, std::string field = "") : json(&json), field(std::move(field)) {}

    /// Refuses a text that nests deeper than `kMostJsonLevels`, too.
    static std::shared_ptr<const AssetJson> Parse(std::string_view text);

    [[noreturn]] void Fail(std::string_view complaint) const;

    bool IsText() const;
    bool IsNumber() const;
    const AssetJson& Json() const { return *json; }

    AssetValue operator[](std::string_view key) const;
    std::optional<AssetValue> Find(std::string_view key) const;
    std::vector<std::pair<std::string, AssetValue>> Members() const;
    std::vector<AssetValue> Items() const;
    /// Refuses any other member, which is most likely a typing error.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// The position of this text among `names`.
    int Choice(std::span<const std::string_view> names) const;

    /// Any type that has a `ReadValue`.
    template <class T>
    T As() const {
        T value{};
        ReadValue(*this, value);
        return value;
    }
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const std::optional<AssetValue> member = Find(key);
        return member ? member->As<T>() : fallback;
    }

private:
    AssetValue Member(const AssetJson& value, std::string_view key) const;

    const AssetJson* json;
    std::string field;
};

void ReadValue(const AssetValue& from, bool& to);
void ReadValue(const AssetValue& from, int& to);
void ReadValue(const AssetValue& from, float& to);
void ReadValue(const AssetValue& from, std::string& to);
void ReadValue(const AssetValue& from, Vec2& to);
/// z may be left out, and is 0 then.
void ReadValue(const AssetValue& from, Vec3& to);
void ReadValue(const AssetValue& from, Vec4& to);
void ReadValue(const AssetValue& from, Color& to);
/// [x, y, width, height]
void ReadValue(const AssetValue& from, Rect& to);

template <class T>
void ReadValue(const AssetValue& from, std::vector<T>& to) {
    to.clear();
    for (const AssetValue& item : from.Items()) to.push_back(item.As<T>());
}

template <class T>
void ReadValue(const AssetValue& from, std::optional<T>& to) {
    to = from.As<T>();
}

/// For the `ReadValue` of an enum whose values count up from 0.
template <class Enum>
void ReadEnum(const AssetValue& from, Enum& to, std::initializer_list<std::string_view> names) {
    to = Enum(from.Choice({names.begin(), names.size()}));
}
