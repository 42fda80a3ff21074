#include "framework/build_settings.h"

#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_value.h"
#include "engine/core/files.h"

namespace {

std::mutex mutex;

AssetJson Parse(std::string_view text) {
    AssetJson values = *AssetValue::Parse(text);
    if (!values.is_object()) throw AssetError("expected an object");
    return values;
}

AssetJson Read(const std::filesystem::path& file) {
    try {
        const auto text = Files::Read(file);
        if (!text) throw AssetError("cannot be read");
        return Parse(*text);
    } catch (const AssetError& error) {
        throw AssetError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

AssetJson& Values() {
    static AssetJson values = Read(Files::ProgramFolder() / "assets/settings.json");
    return values;
}

void Lay(const AssetJson& changes) {
    const std::scoped_lock lock(mutex);
    Values().merge_patch(changes);
}

template <class T>
T Get(std::string_view key, T fallback) {
    const std::scoped_lock lock(mutex);
    std::optional<AssetValue> value = AssetValue(Values(), "settings");
    for (std::size_t dot; value && (dot = key.find('.')) != std::string_view::npos; key.remove_prefix(dot + 1)) {
        value = value->Find(key.substr(0, dot));
    }
    return value ? value->Get(key, fallback) : fallback;
}

}  // namespace

void BuildSettings::OverrideFromFile(const std::filesystem::path& file) {
    Lay(Read(file));
}

void BuildSettings::Override(std::string_view json) {
    Lay(Parse(json));
}

std::string BuildSettings::Text(std::string_view key, std::string fallback) {
    return Get(key, std::move(fallback));
}

int BuildSettings::Number(std::string_view key, int fallback) {
    return Get(key, fallback);
}

bool BuildSettings::Flag(std::string_view key, bool fallback) {
    return Get(key, fallback);
}
