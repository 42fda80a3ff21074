#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "server/catalog.h"
#include "server/rules.h"

namespace server {

using Time = std::chrono::sys_seconds;

/// A skin or trail in a player's hands.
struct Holding {
    Time since;
    std::optional<Time> loanEnd;  ///< None when it is owned.

    bool operator==(const Holding&) const = default;
};

/// A player's skins, or their trails.
struct Wardrobe {
    std::map<int, Holding> holdings;  ///< By the look's id.
    int equipped = rules::kDefaultLook;

    bool operator==(const Wardrobe&) const = default;
};

/// Which of a level's stars are won. The first is the win itself.
using StarFlags = std::array<bool, 3>;
int Count(const StarFlags& stars);

struct LevelRecord {
    StarFlags stars{};
    std::optional<double> bestSeconds;  ///< None before the first win.
    int losses = 0;
    Time updated;

    bool operator==(const LevelRecord&) const = default;
};

/// Everything that is kept of one player, and the rules by which it changes. An operation that the rules forbid
/// throws a Refusal. Operations expect an account that has caught up with `now`.
struct Account {
    static Account New(int id, const std::string& deviceId, Time now);

    /// Refills stamina and ends loans, as if the server had been running all along.
    void CatchUp(Time now);
    /// Zero when stamina is full.
    std::chrono::seconds UntilNextStamina(Time now) const;
    void SpendStamina(int amount, Time now);
    void AddStamina(int amount);

    void Pay(int price);
    void AddGold(int amount);

    void Rename(const std::string& newName);
    void SetIcon(const std::string& newIcon);
    /// Takes over a social profile, but not a name or an icon that Rename or SetIcon would refuse.
    void Link(const std::string& profileId, const std::string& profileName, const std::string& profileIcon);

    void Buy(const Look& look, Time now);
    void Borrow(const Look& look, Time now);
    void Equip(const Look& look);

    /// Returns whether this is the level's first win. Only a level that the level select opens can be settled:
    /// level 1, any level up to the highest played, and the next one once that is won.
    bool Settle(int level, const StarFlags& stars, double seconds, Time now);
    void Claim(const Chest& chest, Time now);

    int Stars() const;
    int MaxLevel() const { return levels.empty() ? 0 : levels.rbegin()->first; }
    Wardrobe& WardrobeOf(LookKind kind) { return kind == LookKind::Skin ? skins : trails; }
    const Wardrobe& WardrobeOf(LookKind kind) const { return kind == LookKind::Skin ? skins : trails; }

    bool operator==(const Account&) const = default;

    int id = 0;
    std::string deviceId;
    std::string socialId;  ///< Empty for a guest.
    std::string name;      ///< Empty until one is chosen: the game names a guest in its player's language.
    std::string icon;
    int gold = 0;
    int stamina = 0;
    Time refillStart;  ///< When the wait for the next point began. Means nothing while stamina is full.
    int lastLevel = 0;
    Wardrobe skins, trails;
    std::map<int, LevelRecord> levels;
    std::set<int> claimedChests;
};

}  // namespace server
