/*
 * Decides by a random draw whether an offer appears: `RollOffer` draws, and `OfferHolds` compares
 * the draw with the configured chance.
 */
#include "screens/shared/offer_chance.h"

#include "data/config/tables.h"
#include "data/player.h"
#include "engine/core/random.h"

namespace {

constexpr float kLowestDraw = 1;
constexpr float kHighestDraw = 101;

// Without a config row the chance comes from `Player`; `Help` and `Rating` then share `HelpNum`.
float ChanceOf(Offer offer) {
    if (const auto row = SystemConfig::Get(int(offer))) return row->randNumSpc;
    if (offer == Offer::TopBarAd) return Player::BtnHpNum;
    if (offer == Offer::FreeByAd) return Player::SkinFreeNum;
    return offer == Offer::Revive ? Player::RebrithNum : Player::HelpNum;
}

}  // namespace

bool RollOffer(Offer offer) {
    return OfferHolds(offer, Random::Range(kLowestDraw, kHighestDraw));
}

bool OfferHolds(Offer offer, float draw) {
    // The comparisons differ only on a tie: a chance of 0.5 at a draw of 50 fails for the two ad
    // offers and holds for the rest.
    const bool strict = offer == Offer::TopBarAd || offer == Offer::FreeByAd;
    return strict ? ChanceOf(offer) > draw / 100 : ChanceOf(offer) >= draw / 100;
}
