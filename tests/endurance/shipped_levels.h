#pragma once

#include <vector>

#include "data/config/tables.h"
#include "support/route.h"

/// The rows of the level table that have a proved way through.
inline std::vector<LevelConfig> ShippedLevels() {
    std::vector<LevelConfig> levels;
    for (const LevelConfig& row : LevelConfig::Rows()) {
        if (exists(Route::FileOf(row.res))) levels.push_back(row);
    }
    return levels;
}
