#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The values of `assets/settings.json`. A key may reach into objects: "ads.codes.Help". One that is absent gives
/// the fallback; one of the wrong type throws. Any thread may read them.
namespace BuildSettings {

/// Lays a file's or a JSON text's values over the packaged ones. Throws when it is not a JSON object.
void OverrideFromFile(const std::filesystem::path& file);
void Override(std::string_view json);

std::string Text(std::string_view key, std::string fallback = "");
int Number(std::string_view key, int fallback = 0);
bool Flag(std::string_view key, bool fallback = false);

}  // namespace BuildSettings
