/*
 * Plays through death in a level and the offer to revive for gold or for an ad, up to the
 * settlement that follows when no revive happens. The fixture enters the first level; a test then
 * dies, answers the offer and watches whether the settlement comes in a given time. The local
 * player's gold and revive count show whether a payment went through. One variant puts a server in
 * between that can hold its answers, to catch a payment halfway.
 */
#include <gtest/gtest.h>

#include "data/player_manager.h"
#include "framework/utils/str_utils.h"
#include "gameplay/character/player_entity.h"
#include "screens/level_road.h"
#include "support/fickle_server.h"
#include "support/seeded_account.h"

namespace {

using enum ViewDef;

class Revive : public testing::Test {
protected:
    explicit Revive(const SessionOptions& options = {}) : game(options) { game.Enter(); }

    void DieIntoTheOffer() {
        game.Die();
        game.WaitForView(UIRebirthView);
        game.Run(0.4s);
    }
    static int Revives() { return LocalPlayer().CurrentEntity->resurrectionCount; }
    // Returns as soon as the settlement shows, so a false result means that the whole time has
    // passed without it.
    bool SettlesWithin(Driver::Seconds time) {
        return game.RunUntil([&] { return game.Shows(UISettlementView); }, time);
    }

    LevelRoad game;
};

// A base class rather than a member, because bases are built in order and before members: the
// server has to exist when Revive's constructor takes its host and enters the level.
struct SlowableServer {
    FickleServer server{{}};
};

/// The same road, through a server that can be told to hold its answers.
class ReviveOnASlowServer : protected SlowableServer, public Revive {
protected:
    ReviveOnASlowServer() : Revive({.server = server.Host()}) {}
};

}  // namespace

TEST_F(Revive, ByGoldPaidOnceThenByAdAndTheThirdDeathIsFinal) {
    const int gold = LocalPlayer().Gold;
    DieIntoTheOffer();
    // The point is taken before the first tap, so the second lands on the same spot whatever the
    // popup does. Both together may cost 20 gold once, as the last line checks.
    const Vec2 button = game.ScreenPoint(game.Element(UIRebirthView, "btn_gold"));
    game.Tap(button);
    game.Tap(button);
    game.Await([&] { return Revives() == 1 && LocalPlayer().Gold < gold; });
    EXPECT_FALSE(game.Shows(UIRebirthView));
    // Longer than the eleven seconds of a full countdown, so one that ran on after the revive
    // would show here.
    EXPECT_FALSE(SettlesWithin(12s));

    DieIntoTheOffer();
    EXPECT_EQ(game.TextOf(UIRebirthView, "txt_time"), "10");
    game.WatchAd(UIRebirthView, "btn_ad");
    EXPECT_EQ(Revives(), 2);

    game.Die();
    ASSERT_TRUE(SettlesWithin(3s));
    EXPECT_EQ(game.Reports({R"("end")", R"("resurrection":2)"}), 1);
    game.Await([] { return !LocalPlayer().levelInfo.empty(); });
    EXPECT_EQ(LocalPlayer().Gold, gold - 20);
}

TEST_F(Revive, WithoutTheGoldAPromptShowsAndTheCountdownRunsOutAfterElevenSeconds) {
    game.Await([] { return LocalPlayer().Hp < 30; }, "the start's reply, which would bring the gold back");
    // One short of the price of 20.
    LocalPlayer().Gold = 19;
    DieIntoTheOffer();
    game.Tap(UIRebirthView, "btn_gold");
    EXPECT_EQ(game.TextOf(UICommonPromptView, "txt_words"), StrUtils::GetStr(80));
    // With the 0.4 seconds from opening the offer this is about 10.7, still inside the last
    // second, when the text is "0". Another 0.7 passes the eleven.
    EXPECT_FALSE(SettlesWithin(10.3s));
    EXPECT_EQ(game.TextOf(UIRebirthView, "txt_time"), "0");
    EXPECT_TRUE(SettlesWithin(0.7s));
    EXPECT_FALSE(game.Shows(UIRebirthView));
}

TEST_F(Revive, ARefusedPaymentLeavesTheOfferOpenForAnotherTry) {
    SeededAccount account(game);
    // 25 payments of 20 are 500 gold. The game still shows the old amount, so it sends the request
    // and the refusal comes from the server.
    account.PayRevives(25);  // All of the gold, behind the game's back.
    DieIntoTheOffer();
    game.Tap(UIRebirthView, "btn_gold");
    game.Await([&] { return game.Logged("GoldResurrection:"); }, "the refusal");
    game.Step(3);
    EXPECT_EQ(Revives(), 0);
    EXPECT_TRUE(game.Shows(UIRebirthView));

    account.GrantGold();
    game.Tap(UIRebirthView, "btn_gold");
    game.Await([] { return Revives() == 1; });
    EXPECT_FALSE(SettlesWithin(12s));
}

TEST_F(ReviveOnASlowServer, APaymentOnItsWayOutlastsTheCountdownAndTheCross) {
    DieIntoTheOffer();
    // Pays in the countdown's last second, so that it runs out while the answer is held back.
    ASSERT_TRUE(game.RunUntil([&] { return game.TextOf(UIRebirthView, "txt_time") == "0"; }, 11s));
    const int gold = LocalPlayer().Gold;
    server.SetMood(FickleServer::Mood::slow, 0);
    game.Tap(UIRebirthView, "btn_gold");
    game.Tap(UIRebirthView, "btn_close");
    // By now the countdown is over and the cross has been tapped; neither may settle the level
    // before the payment is answered.
    EXPECT_FALSE(SettlesWithin(1.5s));

    server.Flush();
    server.SetMood(FickleServer::Mood::sound, 0);
    game.Await([&] { return Revives() == 1 && LocalPlayer().Gold == gold - 20; });
    EXPECT_FALSE(game.Shows(UIRebirthView));
    EXPECT_FALSE(SettlesWithin(3s));
}

TEST_F(Revive, AHiddenCountdownDoesNotOutliveItsLevel) {
    DieIntoTheOffer();
    game.WatchAd(UIRebirthView, "btn_ad");
    // The second death brings no new offer, and the old countdown runs on from where the revive
    // stopped it.
    game.SetChance(3, 0);
    game.Die();
    EXPECT_FALSE(SettlesWithin(4s)) << "it goes on from the seconds that the revive left";
    game.Tap(UIFightView, "btn_back");
    game.WaitForScene(SceneMark::Main);
    // More than a full countdown on the home screen, so one left over from the level would have
    // ended by now.
    EXPECT_FALSE(SettlesWithin(12s));
}

TEST_F(Revive, WithoutTheOfferTheFirstDeathSettlesAtOnce) {
    game.SetChance(3, 0);
    game.Die();
    EXPECT_TRUE(SettlesWithin(3s));
}
