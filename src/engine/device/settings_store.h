#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Texts and numbers by key that outlast a run. A key of the other kind reads as missing. Main thread only.
namespace SettingsStore {

bool Has(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
float GetFloat(std::string_view key, float fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetFloat(std::string_view key, float value);

/// Writes what has changed. The loop does it shortly after a change, at a pause and at the quit.
void Save();

// For the loop.
/// A file that cannot be read, or that is longer or nests deeper than any settings are, is set aside, and the store
/// starts empty.
void Open(std::filesystem::path file);
void SaveIfDue();

}  // namespace SettingsStore
