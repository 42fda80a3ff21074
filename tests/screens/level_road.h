#pragma once

#include <string>
#include <vector>

#include "data/config/tables.h"
#include "support/game_session.h"

/// A signed-in player on the way through the first levels, by touches alone. Each of them is one small room here: the
/// friend waits to the right, and spikes to the left.
class LevelRoad : public GameSession {
public:
    enum class Tutorial { seen, unseen };

    explicit LevelRoad(const SessionOptions& options = {}, Tutorial tutorial = Tutorial::seen);

    /// From the home screen into the first level.
    void Enter();
    /// Each plays until the character has ended the level.
    void Win();
    void Die();
    /// Dies, declines the revive and waits for the settlement's buttons.
    void Lose();
    /// Waits until the settlement has revealed its stars.
    void AwaitReveal();
    /// Taps a button that loads a level, and waits for the level.
    void TapIntoLevel(ViewDef id, std::string_view button);
    /// Taps a button that plays an ad, again while that is still loading, and sits through it.
    void WatchAd(ViewDef id, std::string_view button);

    /// Waits until the server has a report that holds all the fragments, and counts those that do.
    int Reports(const std::vector<std::string>& fragments);

    /// That level's row, to be changed before the level is entered.
    LevelConfig& EditLevel(int id) { return levels->datas.at(id - 1); }
    /// Makes an offer certain, or impossible, from now on.
    static void SetChance(int row, float chance);

private:
    void Shoot(Vec2 direction);

    std::shared_ptr<LevelConfig> levels;
};
