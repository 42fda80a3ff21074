#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/ad_mng.h"
#include "data/player.h"
#include "framework/time/timer_manager.h"
#include "screens/shop/receive_type.h"

/// A skin or a trail, as its table row describes it.
struct Ware {
    int id = 0;
    int name = 0;
    std::string res;
    int getType = 0;
    int spend = 0;
};

/// A row of one of the player's owned lists. Valid until the next account update.
struct OwnedWare {
    int id = 0;
    bool lent = false;
    std::string& rest_time;

    /// What is no number counts as 0.
    int SecondsLeft() const;
};

/// All that differs between selling skins and selling trails.
struct WareKind {
    /// The rows that the shop lists, in table order.
    std::vector<Ware> (*listed)();
    std::optional<Ware> (*find)(int id);
    std::vector<OwnedWare> (*owned)();
    int Player::*equipped;
    void (Player::*buy)(int id, int getType, int money, Callback action);
    void (Player::*equip)(int id, Callback action);
    int nameText;
    ReceiveType receiveType;
    AdsIndex loanAd;
    const char* loanArea;
    TimerID loanTimer;

    std::optional<OwnedWare> Owned(int id) const;
    /// Starts counting the loans down afresh. The account is read again each second while one has run out.
    void RestartCountdown() const;
};

extern const WareKind kSkins;
extern const WareKind kTrails;
