/*
 * Describes skins and trails in one common form, so that the shop needs no separate code for each.
 * Templates turn config rows into `Ware` and the player's rows into `OwnedWare`; `kSkins` and
 * `kTrails` combine them with the matching `Player` members, texts, ad and timer.
 * `RestartCountdown` lowers the remaining time of loans once a second and asks for fresh player
 * data when one runs out.
 */
#include "screens/shop/wares.h"

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextSkin = 88;
constexpr int kTextTrail = 89;
constexpr int kSecondMs = 1000;

Ware ToWare(const auto& row) {
    return {row.id, row.name, row.res, row.getType, row.spend};
}

template <class Config>
std::vector<Ware> Listed() {
    std::vector<Ware> wares;
    for (const Config& row : Config::Rows()) {
        if (row.isshop && !row.hide) wares.push_back(ToWare(row));
    }
    return wares;
}

// Unlike `Listed`, this also finds rows that are hidden or not for the shop.
template <class Config>
std::optional<Ware> Find(int id) {
    const auto row = Config::Get(id);
    return row ? std::optional(ToWare(*row)) : std::nullopt;
}

template <auto list, auto id>
std::vector<OwnedWare> OwnedRows() {
    std::vector<OwnedWare> owned;
    // Rows are visited by reference, not copied, because the countdown writes the remaining time
    // back through `rest_time`.
    for (auto& row : LocalPlayer().*list) owned.push_back({row.*id, row.getType == GetType::kLent, row.rest_time});
    return owned;
}

}  // namespace

const WareKind kSkins{
    .listed = Listed<CharacterConfig>,
    .find = Find<CharacterConfig>,
    .owned = OwnedRows<&Player::characterList, &SkinReceiveData::skinId>,
    .equipped = &Player::CurrentEntityID,
    .buy = &Player::BuySkin,
    .equip = &Player::UpdatePlayerSkin,
    .nameText = kTextSkin,
    .receiveType = ReceiveType::Charactor,
    .loanAd = AdsIndex::ShopFreeSkin,
    .loanArea = "skinfree",
    .loanTimer = TimerID::skinDown,
};

// Must differ from `kSkins` in its timer id, or restarting one countdown would stop the other.
const WareKind kTrails{
    .listed = Listed<SmearConfig>,
    .find = Find<SmearConfig>,
    .owned = OwnedRows<&Player::smearsList, &SmearReceiveData::smearId>,
    .equipped = &Player::CurrentSmearID,
    .buy = &Player::BuySmear,
    .equip = &Player::UpdatePlayerSmear,
    .nameText = kTextTrail,
    .receiveType = ReceiveType::Smear,
    .loanAd = AdsIndex::ShopFreeSmear,
    .loanArea = "smearfree",
    .loanTimer = TimerID::smearDown,
};

int OwnedWare::SecondsLeft() const {
    // Text that is no number counts as 0, so such a loan is treated as run out.
    return StrUtils::ParseInt(rest_time).value_or(0);
}

// Reads the player's list anew on each call; if an id occurs twice, the first row wins.
std::optional<OwnedWare> WareKind::Owned(int id) const {
    for (const OwnedWare& row : owned()) {
        if (row.id == id) return row;
    }
    return std::nullopt;
}

void WareKind::RestartCountdown() const {
    TimerManager::Ins().KillTimer(loanTimer);
    // Copies `owned` into the callback, which therefore does not depend on this object.
    TimerManager::Ins().SetTimer(loanTimer, kSecondMs, [owned = owned] {
        for (const OwnedWare& row : owned()) {
            if (!row.lent) continue;
            const std::int64_t seconds = row.SecondsLeft();
            if (seconds <= 0) LocalPlayer().InquirePlayerInfo();
            // "1" becomes "0"; the next tick finds 0, asks for the player's data and writes "-1".
            // The 64-bit type keeps the subtraction from overflowing even at the lowest `int`.
            row.rest_time = std::to_string(seconds - 1);
        }
    });
}
