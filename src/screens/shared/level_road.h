#pragma once

// The ways into a level and out of it.

/// Whether there is no level after it.
bool IsLastLevel(int level);

/// Only a start from the level select measures how long the level takes to load.
enum class LoadTiming { off, on };

/// Reports a new attempt, spends one stamina and loads the level. Without stamina it offers some instead, and is false;
/// while another scene loads it does nothing, and is false.
bool StartLevel(int level, LoadTiming timing = LoadTiming::off);

/// Lets the top bar offer its ad buttons and opens the help popup.
void AnswerStaminaShortage();

/// Back to the level select of the current level's theme.
void LeaveLevel();
