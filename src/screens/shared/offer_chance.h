#pragma once

/// What the game offers only now and then. Each value is the `SystemConfig` row that holds its chance.
enum class Offer { TopBarAd = 1, FreeByAd = 2, Revive = 3, Help = 4, Rating = 6 };

/// Whether to show the offer this time. Every call draws afresh.
bool RollOffer(Offer offer);

/// The same for a given draw, from 1 to 101.
bool OfferHolds(Offer offer, float draw);
