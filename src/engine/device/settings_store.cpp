#include "engine/device/settings_store.h"

#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

/// A dragged slider changes its value in every frame; the disk sees only the last.
constexpr double kQuietSecondsBeforeSave = 0.5;
/// Far more than the settings hold (some hundred bytes: a few switches for each player who signs in here, the
/// tutorial's steps and the tables' versions), and little enough to read and write again in a moment.
constexpr std::size_t kLargestFile = 1 << 20;

fs::path storeFile;
Json values = Json::object();
std::optional<double> changedAt;

void Set(std::string_view key, Json value) {
    Json& stored = values[key];
    if (stored == value) return;
    stored = std::move(value);
    changedAt = Time::SinceStart();
}

}  // namespace

bool SettingsStore::Has(std::string_view key) {
    return values.contains(key);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
    const auto value = values.find(key);
    return value != values.end() && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) {
    const auto value = values.find(key);
    return value != values.end() && value->is_number() ? value->get<float>() : fallback;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SettingsStore::Save() {
    if (!changedAt) return;
    changedAt.reset();
    Guarded([] { Files::Write(storeFile, values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n'); });
}

void SettingsStore::Open(fs::path file) {
    storeFile = std::move(file);
    changedAt.reset();
    const std::string text = Files::Read(storeFile, kLargestFile).value_or("");
    // Saving a deep one would write gigabytes, or exhaust the stack.
    values = NestsTooDeeply(text) ? Json() : Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (values.is_object()) return;

    values = Json::object();
    const fs::path aside = storeFile.string() + ".unreadable";
    std::error_code missing;
    fs::rename(storeFile, aside, missing);
    if (!missing) Log::Warning(fmt::format("The stored settings cannot be read; they are now {}", aside.string()));
}

void SettingsStore::SaveIfDue() {
    if (changedAt && Time::SinceStart() - *changedAt >= kQuietSecondsBeforeSave) Save();
}
