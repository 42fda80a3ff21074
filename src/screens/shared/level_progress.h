#pragma once

struct LevelInfoReceiveData;

/// How far the player has come.
namespace LevelProgress {

/// The player's record of a level up to `Max_Level`, or null. Valid until the level list changes.
const LevelInfoReceiveData* RecordOf(int level);
/// Sets `isComMaxLevel` from the highest level's record; without one the flag keeps its value.
void NoteHighestLevel();
/// Whether it may be played: it has a record, or it is the first level or the one after a cleared last.
bool IsOpen(int level);
/// The level to play next.
int Marked();

}  // namespace LevelProgress
