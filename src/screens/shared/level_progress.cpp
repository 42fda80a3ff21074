/*
 * Answers which levels have a record, may be played or come next, from the player's level list,
 * `Max_Level` and the flag `isComMaxLevel`.
 */
#include "screens/shared/level_progress.h"

#include <algorithm>

#include "data/player_manager.h"

const LevelInfoReceiveData* LevelProgress::RecordOf(int level) {
    const Player& player = LocalPlayer();
    const auto record = std::ranges::find(player.levelInfo, level, &LevelInfoReceiveData::level);
    return level > player.Max_Level || record == player.levelInfo.end() ? nullptr : &*record;
}

void LevelProgress::NoteHighestLevel() {
    if (const auto* highest = RecordOf(LocalPlayer().Max_Level))
        PlayerManager::Ins().isComMaxLevel = highest->stars > 0;
}

bool LevelProgress::IsOpen(int level) {
    const int maxLevel = LocalPlayer().Max_Level;
    if (level <= maxLevel) return RecordOf(level) != nullptr;
    // With `Max_Level` at 7 and the flag set, level 8 is open and 9 is not.
    return level == 1 || (level == maxLevel + 1 && PlayerManager::Ins().isComMaxLevel);
}

int LevelProgress::Marked() {
    // Without records the flag is not consulted.
    if (LocalPlayer().levelInfo.empty()) return 1;
    return LocalPlayer().Max_Level + (PlayerManager::Ins().isComMaxLevel ? 1 : 0);
}
