/*
 * Checks the offer odds and the level numbering at the exact values where an answer changes, first
 * with fallback chances and then with the table rows that override them.
 */
#include <gtest/gtest.h>

#include "data/config/tables.h"
#include "screens/shared/chapters.h"
#include "screens/shared/offer_chance.h"

TEST(Offers, HoldUpToTheirRowsChanceOrItsFallback) {
    struct Case {
        Offer offer;
        float last, firstRefused;
    };
    const auto check = [](std::initializer_list<Case> cases) {
        for (const auto& [offer, last, firstRefused] : cases) {
            EXPECT_TRUE(OfferHolds(offer, last)) << int(offer);
            EXPECT_FALSE(OfferHolds(offer, firstRefused)) << int(offer);
        }
    };
    check({{Offer::TopBarAd, 29.99f, 30}, {Offer::FreeByAd, 29.99f, 30}, {Offer::Revive, 100, 100.01f}});

    SystemConfig::config = SystemConfig::Read(
        R"({"datas": [{"id": 1, "randNumSpc": 0.5}, {"id": 4, "randNumSpc": 0.5}, {"id": 3, "randNumSpc": 0}]})");
    check({{Offer::TopBarAd, 49.99f, 50}, {Offer::Help, 50, 50.01f}, {Offer::Rating, 100, 100.01f}});
    // With a chance of 0 Revive must fail all 2000 rolls. About 980 successes are expected for
    // Help, and the margin of 120 exceeds five standard deviations (about 22 each), so chance
    // alone hardly fails it.
    int helps = 0;
    for (int i = 0; i < 2000; ++i) {
        helps += RollOffer(Offer::Help);
        ASSERT_FALSE(RollOffer(Offer::Revive));
    }
    EXPECT_NEAR(helps, 980, 120);
}

TEST(Chapters, HoldTwentyLevelsEach) {
    for (const auto& [level, label] : {std::pair{1, "1 - 1"}, {20, "1 - 20"}, {21, "2 - 1"}, {60, "3 - 20"}}) {
        EXPECT_EQ(Chapters::Label(level), label);
    }
    EXPECT_EQ(Chapters::FirstLevel(2), 21);
    EXPECT_EQ(Chapters::LastLevel(2), 40);
}
