#pragma once

#include <filesystem>
#include <string>

/// Overwrites the first page of a table's tree in the game's database, as a failing disk might.
void DamageTable(const std::filesystem::path& database, const std::string& table);
