/*
 * Plays the shop as a user would: a simulated session signs in, taps through the views and
 * compares captions, prices and notices with the account that a server keeps. Time passes for the
 * game only while a test runs or awaits it, so each check comes after enough frames for a view or
 * a reply to arrive. The shelf tests run the same story for skins and trails, with a server clock
 * that the test moves by hand. The purchase tests put a server in between that spoils or alters
 * the reply, and expect the shop to end up with the server's gold and wares all the same.
 */
#include <atomic>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_card.h"
#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/render/raster_cache.h"
#include "engine/ui/text.h"
#include "framework/player_prefs_manager.h"
#include "framework/utils/str_utils.h"
#include "screens/shop/shop_view.h"
#include "support/fickle_server.h"
#include "support/game_session.h"
#include "support/seeded_account.h"

namespace {

constexpr ViewDef kShop = ViewDef::UIShopView;
constexpr ViewDef kPrompt = ViewDef::UICommonPromptView;
constexpr ViewDef kReceive = ViewDef::UIReceiveView;

/// A player who walks into the shop.
class Shopper : public GameSession {
public:
    using GameSession::GameSession;

    void Enter() {
        SignIn();
        Run(1s);
        Touch(ViewDef::UIMainView, "btn_store");
    }

    // Runs on for 0.6 s so that what the tap sets going can settle before the next step. Use a
    // plain Tap where the next input has to come before the reply.
    void Touch(ViewDef view, std::string_view names) {
        Tap(view, names);
        Run(0.6s);
    }

    /// The captions of the buttons under the carousel.
    static std::string Actions() {
        std::string captions;
        for (SceneObject* button : Element(kShop, "trs_btncontent").Children()) {
            // The unused buttons stay among the children and are only inactive, so they have to be
            // skipped. A ware for 800 gold that can also be lent reads "[Try free][800]".
            if (button->ActiveInHierarchy()) captions += "[" + button->GetInChildren<Text>()->text + "]";
        }
        return captions;
    }
    // For changes that hang on a server reply, whose arrival takes no fixed number of frames.
    void AwaitActions(const std::string& captions) {
        Await([&] { return Actions() == captions; }, captions);
    }

    static SceneObject& CardOf(std::string_view name) {
        for (const Text* text : View(kShop).Frame->GetAllInChildren<Text>()) {
            // The label with the name sits two levels below the root of its card, and it is the
            // root that moves along the carousel.
            if (text->text == name) return *text->Owner().Parent()->Parent();
        }
        throw std::runtime_error("no such card");
    }

    // Null when no notice is up, which the tests use to wait for one and to see it go.
    static SceneObject* Notice() { return View(kShop).FindChild("img_tipsbg(Clone)"); }
};

// What differs between the two tabs. The member pointer lets one test body read the equipped skin
// or the equipped trail.
struct Shelf {
    const char* tab;
    int Player::*equipped;
    const char* firstName;
    int firstPrice;
    const char* loanNotice;
};

class EitherShelf : public testing::TestWithParam<Shelf> {
protected:
    EitherShelf() {
        game.Enter();
        game.Touch(kShop, shelf.tab);
    }

    // The order of these members matters: onSale is built from shelf, and the clock that game
    // receives reads minutesPassed, which therefore has to be constructed earlier and destroyed
    // later.
    const Shelf shelf = GetParam();
    const std::string onSale = "[Try free][" + std::to_string(shelf.firstPrice) + "]";
    std::atomic<int> minutesPassed = 0;
    // The start is captured once, so the server's time stands still until a test sets
    // minutesPassed. It is atomic because the clock may be read on another thread than the test's.
    Shopper game{{.serverClock = [this, start = std::chrono::system_clock::now()] {
        return start + std::chrono::minutes(minutesPassed.load());
    }}};
};

INSTANTIATE_TEST_SUITE_P(Shop, EitherShelf,
                         testing::Values(Shelf{"btn_skinshop", &Player::CurrentEntityID, "Puddles", 800,
                                               "You got Puddles Skin for one hour!"},
                                         Shelf{"btn_smearshop", &Player::CurrentSmearID, "Leaf Dance", 400,
                                               "You got Leaf Dance Trail for one hour!"}));

TEST_P(EitherShelf, AWareIsBoughtWithEnoughGoldAndThenEquipped) {
    EXPECT_EQ(game.Actions(), onSale);
    // Only the client's copy of the gold changes here. One coin short, 799 for a skin of 800, must
    // bring up the refusal and not the purchase prompt.
    LocalPlayer().Gold = shelf.firstPrice - 1;
    game.Touch(kShop, "btn_buy");
    EXPECT_EQ(game.TextOf(kPrompt, "txt_words"), StrUtils::GetStr(27));
    game.Touch(kPrompt, "btn_attention");
    // The exact price is enough to get the prompt with a cancel button. The server knows nothing
    // of this gold, so the purchase is called off here and made below with gold that the account
    // really has.
    LocalPlayer().Gold = shelf.firstPrice;
    game.Touch(kShop, "btn_buy");
    game.Touch(kPrompt, "btn_cancel");

    SeededAccount account(game);
    account.GrantGold();
    account.Refresh();
    // Read after the refresh, so that the difference below is the price alone.
    const int gold = LocalPlayer().Gold;
    EXPECT_EQ(game.Actions(), onSale);
    game.Touch(kShop, "btn_buy");
    game.Touch(kPrompt, "btn_determine");
    game.AwaitActions("[Use]");
    EXPECT_EQ(LocalPlayer().Gold, gold - shelf.firstPrice);
    EXPECT_EQ(game.TextOf(kReceive, "txt_rolename"), shelf.firstName);

    // The receive view opened whenever the reply came, so it gets time to settle before its button
    // is tapped.
    game.Run(0.6s);
    game.Touch(kReceive, "btn_close");
    game.Touch(kShop, "btn_use");
    game.AwaitActions("[In use]");
    // A new account wears number 6 on both shelves, so 1 can only come from the tap on "Use".
    EXPECT_EQ(LocalPlayer().*shelf.equipped, 1);
}

TEST_P(EitherShelf, AnAdLendsAWareUntilItsHourIsUp) {
    game.Await([&] {
        // An ad that has not loaded yet does not show.
        if (!AdCard::Current()) game.Touch(kShop, "btn_free");
        return AdCard::Current() != nullptr;
    });
    game.Await([&] { return game.Notice() != nullptr; }, "the notice");
    EXPECT_EQ(game.Notice()->GetInChildren<Text>()->text, shelf.loanNotice);
    EXPECT_EQ(game.Actions(), "[Try on]");
    game.Await([] { return !AdCard::Current(); });
    // Three seconds into the hour. The server's clock has not moved, so the game counts these down
    // by itself.
    game.Await([&] { return game.TextOf(kShop, "txt_time") == "00:59:57"; }, "the countdown");

    // The reply to this tap arrives when another card is in the centre.
    minutesPassed = 59;
    // Tap rather than Touch: 0.6 s between the two could let the reply in before the carousel
    // moves. One minute of the loan is left on the server, so the request is still granted.
    game.Tap(kShop, "btn_freeing");
    game.Tap(kShop, "btn_right");
    game.Await([&] { return LocalPlayer().*shelf.equipped != 6; });
    game.Run(0.6s);
    EXPECT_EQ(LocalPlayer().*shelf.equipped, 1);
    game.Touch(kShop, "btn_left");
    EXPECT_EQ(game.Actions(), "[On trial]");

    // For the server the loan is now over, but the shop goes on with the minute that was left at
    // the last reply. After 50 s it must still say "On trial", and only when that minute runs out
    // does the ware go back on sale and number 6 back on.
    minutesPassed = 61;
    game.Run(50s);
    EXPECT_EQ(game.Actions(), "[On trial]");
    game.AwaitActions(onSale);
    EXPECT_EQ(LocalPlayer().*shelf.equipped, 6);
}

TEST(Shop, TheButtonsFollowTheCardThatArrowsTapsAndDragsCentre) {
    Shopper game;
    game.Enter();
    game.Touch(kShop, "btn_left");
    EXPECT_EQ(game.Actions(), "[Chest prize]");

    game.Tap(game.CardOf("Fennel"));
    game.Run(0.6s);
    // The card in the centre has its x at 0; the tolerance of 1 allows for a movement that ends
    // just beside it.
    EXPECT_NEAR(game.CardOf("Fennel").LocalPosition().x, 0, 1);
    EXPECT_EQ(game.Actions(), "[In use]");

    // The drag ends where Fennel stands, in the centre, so the carousel moves by just the distance
    // between the two cards.
    game.Drag(game.ScreenPoint(game.CardOf("Waddles")), game.ScreenPoint(game.CardOf("Fennel")));
    game.Run(0.6s);
    EXPECT_NEAR(game.CardOf("Waddles").LocalPosition().x, 0, 1);
    EXPECT_EQ(game.Actions(), "[Try free][2000]");

    game.Touch(kShop, "btn_smearshop");
    EXPECT_EQ(game.Actions(), "[Try free][400]");
    // The chosen tab sits 20 units lower than the other one.
    EXPECT_FLOAT_EQ(game.Element(kShop, "btn_smearshop").LocalPosition().y, 300);
    EXPECT_FLOAT_EQ(game.Element(kShop, "btn_skinshop").LocalPosition().y, 320);
}

TEST(Shop, ItsCamerasTakeMemoryOnlyWhileItShows) {
    Shopper game;
    const auto filmed = [] {
        // A frame has to be drawn first, so that the count reflects what the views now on screen
        // need.
        Engine::Draw();
        return RasterCache::TargetBytes();
    };
    game.Enter();
    EXPECT_GT(filmed(), 0u);
    game.Touch(kShop, "btn_close");
    EXPECT_TRUE(game.Shows(ViewDef::UIMainView));
    EXPECT_EQ(filmed(), 0u);
}

TEST(Shop, AWideNoticeScrollsOnlyWhileTheShopShowsAndANewOneReplacesIt) {
    // The German text is wider than the notice, without which nothing would scroll.
    Shopper game{{.language = SystemLanguage::German}};
    game.Enter();
    auto& shop = game.View<UIShopView>(kShop);
    shop.UpTips(3001, 88);
    // The reference turns false once its object is destroyed, which shows that the second notice
    // removed the first and did not just cover it.
    const Ref<SceneObject> old = game.Notice();
    shop.UpTips(3104, 89);
    game.Tap(kShop, "btn_close");
    EXPECT_FALSE(old);

    const Ref<Text> label = game.Notice()->GetInChildren<Text>();
    const float start = label->Owner().LocalPosition().x;
    game.Run(10s);
    // Ten seconds behind the main view must not move the text, so the scroll resumes where it
    // stood.
    EXPECT_EQ(label->Owner().LocalPosition().x, start);

    game.Touch(ViewDef::UIMainView, "btn_store");
    // The text starts to fade only when it has scrolled to its end, so its position is final at
    // this moment.
    ASSERT_TRUE(game.RunUntil([&] { return label->color.a < 1; }));
    // Rounds the part beyond 400 up to whole steps of 15. A length of 431 leaves 31, and (31 + 14)
    // / 15 gives 3 steps, which is 45 units to the left.
    const int steps = (StrUtils::GetFontlen(label->text) - 400 + 14) / 15;
    EXPECT_GT(steps, 0);
    EXPECT_FLOAT_EQ(label->Owner().LocalPosition().x, start - 15.0f * float(steps));
    game.Run(1.1s);
    EXPECT_EQ(game.Notice(), nullptr);
}

TEST(Shop, MakesDoWithNoOfferNoModelAndNoTrails) {
    Shopper game{{.localTables = true}};
    // The tables have to be in place before Enter, since the shop builds its cards from them.
    game.AddAsset("Json/SystemConfig.json", R"({"datas": [{"id": 2, "randNumSpc": 0}]})");
    game.AddAsset("Json/SmearConfig.json", R"({"datas": []})");
    game.AddAsset("Json/CharacterConfig.json", R"({"datas": [
        {"id": 1, "name": 3001, "res": "frog", "spend": 1, "isshop": true, "hide": true},
        {"id": 2, "name": 3002, "res": "lost", "spend": 2, "isshop": true},
        {"id": 3, "name": 3003, "res": "robot", "spend": 3, "isshop": false}]})");
    game.Enter();
    EXPECT_TRUE(game.CardOf("Whisper").ActiveInHierarchy());
    game.Touch(kShop, "btn_right");
    // With an offer chance of 0 the free trial is missing, and the price button moves to the
    // middle in its place.
    EXPECT_EQ(game.Actions(), "[2]");
    EXPECT_EQ(game.Element(kShop, "btn_buy").LocalPosition(), Vec3{});

    game.Touch(kShop, "btn_smearshop");
    game.Touch(kShop, "btn_left");
    EXPECT_EQ(game.Actions(), "");
    // An exception that the engine catches would end up in the log and fail no other check, so the
    // log is searched for it.
    EXPECT_THAT(game.LogLines(LogLevel::exception), testing::IsEmpty());
}

struct PurchaseReply {
    const char* what;
    HttpPeer::Reply reply;

    // GoogleTest finds this function by its name and prints the label instead of the reply's raw
    // bytes.
    friend void PrintTo(const PurchaseReply& answer, std::ostream* out) { *out << answer.what; }
};

/// A purchase that the server makes, and then answers in its own way.
class AnsweredPurchase : public testing::TestWithParam<PurchaseReply> {
protected:
    /// Buys the first skin, which the server answers with `reply`, and waits until the shop has the server's account.
    void Buy(const HttpPeer::Reply& reply) {
        game.Enter();
        // The gold goes in through the back door, past the replies that the server in between may
        // spoil.
        SeededAccount account(game, PlayerPrefsManager::device, server.BackDoor());
        account.GrantGold();
        account.Refresh();
        goldBefore = LocalPlayer().Gold;
        EXPECT_EQ(game.Actions(), "[Try free][800]");
        // Set only now and for this path alone, so the sign-in and the refresh above get their
        // true answers.
        server.AnswerInstead("/skin/buy", reply);
        game.Touch(kShop, "btn_buy");
        game.Touch(kPrompt, "btn_determine");
        game.AwaitActions("[Use]");
    }

    // Declared before game, which needs its address, and so also destroyed after it.
    FickleServer server{{}};
    Shopper game{{.server = server.Host()}};
    int goldBefore = 0;
};

/// Answered with what the game cannot take.
class LostPurchaseReply : public AnsweredPurchase {};

// The labels become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Shop, LostPurchaseReply,
    testing::Values(PurchaseReply{"WrongTypes", {R"({"code":1,"data":{"playerId":"me","skinId":[1]}})"}},
                    PurchaseReply{"Html500",
                                  {.body = "<html><body>Internal Server Error</body></html>", .status = 500}},
                    PurchaseReply{"Garbage", {.body = "\x9f\x01 ok"}}, PurchaseReply{"Reset", {.raw = ""}},
                    PurchaseReply{"Hang", {.body = R"({"code":1})", .holdAfter = 0}}),
    [](const testing::TestParamInfo<PurchaseReply>& info) { return info.param.what; });

TEST_P(LostPurchaseReply, ShowsNoSuccessButTheGoldAndWaresOfTheServer) {
    Buy(GetParam().reply);
    // The server did sell the skin, so the gold is gone even though the game never learned it from
    // the reply.
    EXPECT_EQ(LocalPlayer().Gold, goldBefore - 800);
    EXPECT_FALSE(game.Shows(kReceive));
}

/// Answered with a success that reads, whatever its data holds.
class TakenPurchaseReply : public AnsweredPurchase {};

INSTANTIATE_TEST_SUITE_P(
    Shop, TakenPurchaseReply,
    testing::Values(PurchaseReply{"EmptyData", {R"({"code":1,"msg":"","data":{}})"}},
                    PurchaseReply{"EveryFieldMinusOne",
                                  {R"({"code":1,"msg":-1,"data":{"playerId":-1,"skinId":-1,"create_time":-1,)"
                                   R"("getType":-1,"rest_time":-1}})"}}),
    [](const testing::TestParamInfo<PurchaseReply>& info) { return info.param.what; });

TEST_P(TakenPurchaseReply, ShowsTheSuccessWithTheGoldAndWaresOfTheServer) {
    Buy(GetParam().reply);
    EXPECT_EQ(LocalPlayer().Gold, goldBefore - 800);
    EXPECT_TRUE(game.Shows(kReceive));
    // The replies hold no usable skin id, so the name shown must come from the ware that the
    // player chose.
    EXPECT_EQ(game.TextOf(kReceive, "txt_rolename"), "Puddles");
}

}  // namespace
