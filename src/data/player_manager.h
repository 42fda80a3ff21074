#pragma once

#include <string>

#include "data/player.h"
#include "framework/singleton.h"

/// Owns the account and keeps the values of the level being played. Main thread only.
class PlayerManager : public BaseClass<PlayerManager> {
public:
    void Init() {}
    /// Signs in with the social account, then runs `action`.
    void FackBookInit(Callback action);

    ::Player Player;
    /// Whether the level `Max_Level` already has stars.
    bool isComMaxLevel = false;
    /// The level that is being played or is selected.
    int CurLevel = 0;
    /// Names the present attempt in telemetry.
    std::string FightId;
    /// In seconds.
    float LevelLoadTime = 0;
    /// The social sign-in has begun.
    bool IsFaceBook = false;
};

inline Player& LocalPlayer() {
    return PlayerManager::Ins().Player;
}
