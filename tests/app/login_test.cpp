/*
 * Takes the login and rename screens through good, refusing, slow and silent servers. Tests on
 * SigningIn script the server's answers before they tap, then watch whether the login screen stays
 * closed or comes back with its failure line. Two times run through them: a new try every three
 * seconds, and the ten seconds within which a failed attempt must give the screen back. Late
 * answers are let go on purpose, to show that an attempt already given up changes nothing.
 */
#include "app/main.h"
#include "app/scripted_game.h"
#include "data/player_manager.h"
#include "engine/net/web_client.h"
#include "framework/player_prefs_manager.h"
#include "framework/ui/tips.h"
#include "framework/utils/str_utils.h"
#include "screens/login/change_name_view.h"
#include "screens/login/log_in_view.h"
#include "support/fickle_server.h"

using testing::IsEmpty;

namespace {

constexpr ViewDef kRename = ViewDef::UIChangeNameView;

class SigningIn : public ScriptedGame {
protected:
    void Tap(std::string_view button) {
        game.WaitForView(kLogin);
        game.Tap(kLogin, button);
        ASSERT_FALSE(game.Shows(kLogin));
    }
    // `tappedAt` is the time of the tap that closed the screen. InitCount must be back at 0, so
    // that the next attempt starts afresh.
    void ExpectTheScreenBackWithinTenSeconds(double tappedAt) {
        game.WaitForView(kLogin);
        EXPECT_LT(Time::Now() - tappedAt, 10);
        EXPECT_EQ(InitCount(), 0);
        EXPECT_TRUE(game.Element(kLogin, "txt_failed").ActiveInHierarchy());
    }
    int InitCount() { return game.View<UILogInView>(kLogin).InitCount; }
    /// Until every request sent so far has its answer, and that answer has been dealt with.
    void AwaitTheAnswers() {
        game.Await([] { return WebClient::InFlight() == 0; }, "the answers");
        game.Step(3);
    }
};

struct Locale {
    SystemLanguage language;
    const char* guestButton;
};

class EveryLanguage : public testing::TestWithParam<Locale> {};

}  // namespace

TEST(Login, AGuestReachesTheHomeScene) {
    GameSession game;
    game.SignIn();

    EXPECT_TRUE(APP::Ins().isLogin);
    EXPECT_EQ(LocalPlayer().Name, "Guest 1");
    EXPECT_EQ(LocalPlayer().Deviceid, PlayerPrefsManager::device);
    EXPECT_FALSE(Main::Canvasbg->ActiveSelf());
    // Longer than the ten seconds of a failed attempt, so a deadline left running after the
    // sign-in would have brought the screen back.
    game.Run(15s);
    EXPECT_FALSE(game.Shows(kLogin));
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
}

TEST(Login, TheNextStartIsTheSameAccountAndAnotherDeviceIsNot) {
    const TempFolder folder;
    // Each start needs a process of its own, which exits with the player's id.
    const auto start = [&](std::optional<std::string> otherDevice) {
        {
            Device::overrides.deviceId = otherDevice;
            GameSession game{{.dataFolder = folder.Path()}};
            game.SignIn();
        }
        std::_Exit(LocalPlayer().Uid);
    };
    EXPECT_EXIT(start(std::nullopt), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(start("another"), testing::ExitedWithCode(2), "");
    EXPECT_EXIT(start(std::nullopt), testing::ExitedWithCode(1), "");
}

TEST_F(SigningIn, StaysClosedWhileTheServerRefusesAndStartsOnceItRelents) {
    // At one try every three seconds the fifth goes out about twelve seconds after the first.
    // Refusals therefore keep the attempt alive past the time at which silence would end it.
    server.OnEach("/api/player/login", {Refusal(), Refusal(), Refusal(), Refusal(), Success(R"({"id":7})")});
    Tap("btn_tourist");
    // Ends on either outcome, and the next line tells which it was.
    game.Await([&] { return ScenesManager::Ins().isLoadIng || game.Shows(kLogin); });
    EXPECT_FALSE(game.Shows(kLogin));
    EXPECT_EQ(server.Requests("/api/player/login").size(), 5u);
    EXPECT_EQ(InitCount(), 0);
}

TEST_F(SigningIn, ComesBackAfterAFailedInquiryAndASecondTryWorks) {
    // Only the first inquiry is refused; the second answer is there for the SignIn at the end.
    server.OnEach("/api/rank/get", {Refusal(), Success("{}")});
    Tap("btn_tourist");
    const double tappedAt = Time::Now();
    // The attempt gets as far as a count of 2 before the refused inquiry brings the screen back
    // with 0.
    game.Await([&] { return InitCount() == 2; });
    ExpectTheScreenBackWithinTenSeconds(tappedAt);
    EXPECT_EQ(ScenesManager::Ins().scene, nullptr);
    game.SignIn();
}

TEST_F(SigningIn, ComesBackFromASilentServerAndIgnoresItsLateAnswer) {
    HttpPeer::Reply held = Success(R"({"id":7})");
    // The answer is held back until server.Release().
    held.holdAfter = 0;
    server.Answer("/api/player/login", held);
    Tap("btn_tourist");
    const double tappedAt = Time::Now();
    game.Run(9s);
    ExpectTheScreenBackWithinTenSeconds(tappedAt);

    server.Release();
    game.Await([&] { return game.Logged(R"(Login:{"code":1)"); }, "the late answer");
    AwaitTheAnswers();
    EXPECT_FALSE(APP::Ins().isLogin);
    EXPECT_EQ(LocalPlayer().Uid, 0);
    game.Quit();
    // Asked after Quit, when the game can send nothing more: the late account must not have set
    // off the inquiry that follows a login.
    EXPECT_THAT(server.Requests("/api/rank/get"), IsEmpty());
}

// An answer that cannot be taken is a failed try, as a refusal is, but it gives the server no more time than silence.
TEST_F(SigningIn, TriesAgainAfterAnAccountItCannotTakeAndComesBackAtTheDeadline) {
    // Wrong types, a null, a number one above the largest signed 64-bit value, negative amounts,
    // and an answer that is no object at all.
    const char* const accounts[] = {
        R"({"id":7,"gold":"lots"})",
        R"({"id":7,"gold":{"amount":5}})",
        R"({"id":7,"gold":null})",
        R"({"id":7,"gold":9223372036854775808})",
        R"({"id":7,"gold":-1})",
        R"({"id":7,"hp":-2147483648})",
        "null",
    };
    for (const char* account : accounts) {
        SCOPED_TRACE(account);
        server.Answer("/api/player/login", Success(account));
        // The server's list grows through the whole loop, so each round counts from here.
        const std::size_t triedBefore = server.Requests("/api/player/login").size();
        Tap("btn_tourist");
        const double tappedAt = Time::Now();
        ExpectTheScreenBackWithinTenSeconds(tappedAt);
        // Tries at about 0, 3 and 6 seconds fit in before the deadline.
        EXPECT_GE(server.Requests("/api/player/login").size() - triedBefore, 3u) << "one try every three seconds";

        // The tries end with the attempt that the screen gave up, and a good answer that comes late is not taken.
        server.Answer("/api/player/login", Success(R"({"id":7})"));
        AwaitTheAnswers();
        const std::size_t triedByTheDeadline = server.Requests("/api/player/login").size();
        // Two retry intervals and a second to spare, so a retry still running would show in the
        // count.
        game.Run(7s);
        AwaitTheAnswers();
        EXPECT_EQ(server.Requests("/api/player/login").size(), triedByTheDeadline) << "sent behind the failure line";
        EXPECT_FALSE(APP::Ins().isLogin);
        // These are the values of a player who never signed in. Even the valid id 7 that stands
        // before a bad field must not be kept.
        EXPECT_EQ(std::tuple(LocalPlayer().Uid, LocalPlayer().Gold, LocalPlayer().Hp), std::tuple(0, 0, 10));
        EXPECT_TRUE(game.Element(kLogin, "txt_failed").ActiveInHierarchy());
    }
}

TEST_F(SigningIn, ASecondTapTakesOverTheRetriesOfTheFirst) {
    HttpPeer::Reply held = Refusal();
    held.holdAfter = 0;
    // The first try gets the held refusal, and those after it are refused at once.
    server.OnEach("/api/player/login", {held, Refusal()});
    Tap("btn_tourist");
    game.Run(9.6s);
    game.WaitForView(kLogin);
    server.Release();
    game.Await([&] { return game.Logged(R"(Login:{"code":5)"); }, "the late refusal");
    game.Step(2);

    const double tappedAt = Time::Now();
    Tap("btn_tourist");
    // One request came from the first tap, so five means four from the second, with three gaps of
    // three seconds between them: 9 seconds. If the late refusal had set off retries of its own,
    // the fifth would come sooner.
    game.Await([&] { return server.Requests("/api/player/login").size() >= 5; }, "four more tries");
    EXPECT_GE(Time::Now() - tappedAt, 9) << "one try every three seconds";
}

TEST(Login, WaitsForASlowServerThatAnswersEachCallInTime) {
    // Declared before the game, so that it outlives it.
    FickleServer server{{}};
    GameSession game{{.server = server.Host()}};
    game.WaitForView(kLogin);
    server.SetMood(FickleServer::Mood::slow, 0);
    game.Tap(kLogin, "btn_tourist");
    const auto answerAfter = [&](Driver::Seconds wait) {
        game.Run(wait);
        server.Flush();
    };
    // Each wait is 4.8 seconds, 9.6 in all. The first answer signs the player in, and the second
    // lets the scene load without the login screen returning.
    answerAfter(4.8s);
    game.Await([] { return APP::Ins().isLogin; });
    answerAfter(4.8s);
    game.Await([&] { return ScenesManager::Ins().isLoadIng || game.Shows(kLogin); });
    EXPECT_FALSE(game.Shows(kLogin));
    server.SetMood(FickleServer::Mood::sound, 0);
}

TEST_F(SigningIn, ComesBackFromTheSocialButtonAndItsCrossQuits) {
    Tap("btn_facebook");
    ExpectTheScreenBackWithinTenSeconds(Time::Now());
    // The social button fails without asking the server for an account.
    EXPECT_THAT(server.Requests("/api/player/login"), IsEmpty());
    game.Tap(kLogin, "btn_close");
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST(Rename, RefusesAnEmptyNameShowsTheServersRefusalAndClosesOnSuccess) {
    GameSession game;
    game.SignIn();
    ViewManager::Ins().open(kRename, {ChangeNameType::normal});
    EXPECT_FALSE(game.Element(kRename, "txt_welcome").ActiveSelf());
    game.Run(0.5s);
    game.Tap(kRename, "btn_close");
    EXPECT_FALSE(game.Shows(kRename));

    ViewManager::Ins().open(kRename, {ChangeNameType::register_});
    // At registration the cross is hidden, so the view closes only with an accepted name.
    EXPECT_FALSE(game.Element(kRename, "btn_close").ActiveSelf());
    EXPECT_FALSE(game.Element(kRename, "txt_error").ActiveSelf());
    game.Run(0.5s);
    game.Tap(kRename, "btn_sub");
    EXPECT_EQ(game.TextOf(kRename, "txt_error"), StrUtils::GetStr(83));
    // The empty name is refused by the view itself and never sent. A single space does go to the
    // server, whose refusal shows a different text.
    EXPECT_FALSE(game.Logged(R"({"playerId":1,"name":""})"));

    const auto submit = [&](std::string_view typed) {
        game.Tap(kRename, "inp_name");
        game.Type(typed);
        game.Tap(kRename, "btn_sub");
    };
    submit(" ");
    game.Await([&] { return game.TextOf(kRename, "txt_error") == StrUtils::GetStr(39); });
    EXPECT_TRUE(game.Shows(kRename));
    submit("Zoë");
    game.Await([&] { return !game.Shows(kRename); });
}

TEST_P(EveryLanguage, FitsTheFirstScreens) {
    GameSession game{{.language = GetParam().language}};
    game.WaitForView(kLogin);
    EXPECT_EQ(game.TextOf(kLogin, "txt_tourist"), GetParam().guestButton);

    // Puts the failure line, the rename error, a prompt, the loading screen and the lost network
    // up together, so that one look at the texts covers them all.
    game.Element(kLogin, "txt_failed").SetActive(true);
    ViewManager::Ins().open(kRename, {ChangeNameType::register_});
    game.View<UIChangeNameView>(kRename).ChangeNameFail();
    ShowPrompt(NormalTips{.strWords = 47});
    ScenesManager::Ins().ShowLoading(0);
    Device::overrides.network = Reachability::none;
    game.Step();
    EXPECT_THAT(game.OverflowingTexts(), IsEmpty());
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
}

// The empty prefix leaves the names as EveryLanguage.FitsTheFirstScreens/0 to /3. A system
// language listed as Other gets the English texts.
INSTANTIATE_TEST_SUITE_P(, EveryLanguage,
                         testing::Values(Locale{SystemLanguage::Other, "Play as guest"},
                                         Locale{SystemLanguage::ChineseTraditional, "游客登录"},
                                         Locale{SystemLanguage::Spanish, "Jugar sin cuenta"},
                                         Locale{SystemLanguage::German, "Als Gast spielen"}));
