/*
 * Drives the game from its start through the version request against a scripted server, and checks
 * where the different outcomes lead: to a retry, the login screen, the store prompt, a restart or
 * a quit. The fixture sets default replies, and a test replaces the ones it cares about before it
 * lets the game run. Device overrides take the place of the network, the language, the clock and
 * the opening of addresses. Waits run the game's frames, except that `Received` holds game time
 * still until uploads arrive. The last test has no scripted server and uses local tables.
 */
#include "app/main.h"
#include "app/scripted_game.h"
#include "data/player_manager.h"
#include "data/update_manager.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using StartUp = ScriptedGame;

bool Visible(std::string_view name) {
    return SceneObject::Find(name) != nullptr;
}

bool NoNetworkPromptShows() {
    return Visible("img_attentionbg");
}

// Dereferences the found prompt unchecked, so callers first wait until `NoNetworkPromptShows`
// holds.
SceneObject& InNoNetworkPrompt(std::string_view name) {
    return ObjUtils::RequireChild(*SceneObject::Find("img_attentionbg"), name).As();
}

// The device's clock stands still except for the jump made here between pausing and resuming, so
// the game measures exactly `time`. Because `now` is static, the lambda needs no capture and the
// clock carries on from one call to the next.
void PauseFor(std::chrono::seconds time) {
    static Device::WallTime now = std::chrono::system_clock::now();
    Device::overrides.now = [] { return now; };
    Engine::SetPaused(true);
    now += time;
    Engine::SetPaused(false);
}

}  // namespace

TEST_F(StartUp, AsksAgainEveryThreeSecondsUntilTheVersionReplyIsUsable) {
    server.OnEach("/api/res/version", {{.status = 500}, {"<html>"}, {R"({"code":1})"}, Version()});
    game.Step(2);
    EXPECT_TRUE(Visible("ErrorCanvas"));
    game.WaitForView(kLogin);

    // One request for each scripted reply: the three that cannot be used and the version that ends
    // the retries.
    EXPECT_EQ(server.Requests("/api/res/version").size(), 4u);
    EXPECT_EQ(UpdateManager::Ins().reConTimes, 3);
    // Three waits of three seconds each come to nine seconds of game time before the fourth
    // request.
    EXPECT_GT(Time::Now(), 9);
    EXPECT_FALSE(Visible("ErrorCanvas"));

    Device::overrides.network = Reachability::none;  // After three retries it is no longer watched.
    game.Step(2);
    EXPECT_FALSE(NoNetworkPromptShows());
}

// A refusal carries a code and no data, yet it counts as an answer: `verData` is set and nothing
// is asked again. Ten seconds would have held three retries.
TEST_F(StartUp, StopsAtARefusalAndTheBackKeyLeadsOut) {
    server.Answer("/api/res/version", Refusal());
    game.Await([] { return UpdateManager::Ins().verData() != nullptr; });
    game.Run(10s);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(Visible("ErrorCanvas"));
    game.PressKey(Key::escape);
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(StartUp, SendsAnotherVersionToTheStore) {
    std::vector<std::string> opened;
    Device::overrides.openAddress = [&](const std::string& address) { return opened.push_back(address), true; };
    // Versions are compared as text, so "012" differs from 12 although the numbers are equal.
    server.Answer("/api/res/version", Version("012"));
    game.WaitForView(kPrompt);
    EXPECT_EQ(game.TextOf(kPrompt, "txt_words"), StrUtils::GetStr(47));
    EXPECT_TRUE(game.Logged("版本号不相同Version=12 gameVersion=012"));

    game.Tap(kPrompt, "btn_determine");
    APP::Ins().openAPPinMarket();
    // The first address comes from the tap, which opens the configured store page, the second from
    // the direct call.
    EXPECT_THAT(opened, ElementsAre("https://store.test/z", testing::StartsWith("market://details?id=")));
    EXPECT_FALSE(game.Shows(kLogin));
    EXPECT_FALSE(Engine::QuitRequested());
}

TEST_F(StartUp, QuitsWhenTheNewVersionIsDeclined) {
    server.Answer("/api/res/version", Version("13"));
    game.WaitForView(kPrompt);
    game.Tap(kPrompt, "btn_cancel");
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(StartUp, OfflineAsksInTheDevicesLanguageAndRetriesAfterThreeSeconds) {
    Device::overrides.language = SystemLanguage::Spanish;
    Device::overrides.network = Reachability::none;
    game.Await(NoNetworkPromptShows);
    EXPECT_EQ(InNoNetworkPrompt("txt_words").Require<Text>().text,
              "No se puede conectar a la red,Ya sea para volver a conectar?");

    game.Tap(InNoNetworkPrompt("btn_yes"));
    // 2.9 s and then 0.2 s put the two checks on either side of the three-second wait.
    game.Run(2.9s);
    EXPECT_FALSE(NoNetworkPromptShows());
    game.Run(0.2s);
    ASSERT_TRUE(NoNetworkPromptShows());
    EXPECT_THAT(server.Requests(), IsEmpty());

    Device::overrides.network = Reachability::carrier;
    game.Tap(InNoNetworkPrompt("btn_yes"));
    game.WaitForView(kLogin);
}

TEST_F(StartUp, ANetworkLostInTheGameLeadsBackThroughTheLoginScreen) {
    game.SignIn();
    game.PressKey(Key::escape);  // The no-network prompt lies over this one too.
    Device::overrides.network = Reachability::none;
    game.Await(NoNetworkPromptShows);
    Device::overrides.network = Reachability::localNetwork;
    game.Tap(InNoNetworkPrompt("btn_yes"));
    game.WaitForView(kLogin);
    // One request from the first start and one from the restart, so the way back repeats the
    // version check.
    EXPECT_EQ(server.Requests("/api/res/version").size(), 2u);
    // The prompt that the back key opened is still there after the restart, and is declined before
    // signing in again.
    game.Tap(kPrompt, "btn_cancel");
    game.SignIn();

    Device::overrides.network = Reachability::none;
    game.Await(NoNetworkPromptShows);
    EXPECT_FALSE(Engine::QuitRequested());
    game.Tap(InNoNetworkPrompt("btn_no"));
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(StartUp, APauseOfMoreThanAMinuteRestartsTheApp) {
    game.WaitForView(kLogin);
    // With the login view closed, its return after the pause can only come from the restart.
    ViewManager::Ins().close(kLogin);
    PauseFor(61s);
    EXPECT_TRUE(game.Shows(kLogin));

    game.SignIn();
    // Exactly 60 s is still within the limit; 61 s is past it.
    PauseFor(60s);
    EXPECT_FALSE(ScenesManager::Ins().isLoadIng);
    PauseFor(61s);
    EXPECT_TRUE(ScenesManager::Ins().isLoadIng);
}

TEST_F(StartUp, ReportsItsLoadEachPauseAndTheQuit) {
    server.Answer("/api/res/version", Version("12", 1));
    game.WaitForView(kLogin);
    PauseFor(1s);
    game.Quit();
    std::vector<std::string> bodies;
    for (const HttpPeer::Request& request : server.Requests("/api/common/write_time/")) bodies.push_back(request.body);
    // One "active" report belongs to the pause and the other to the quit. Their order of arrival
    // is left open.
    EXPECT_THAT(bodies,
                UnorderedElementsAre(HasSubstr(R"("gameload")"), HasSubstr(R"("active")"), HasSubstr(R"("active")")));
    EXPECT_FALSE(APP::Ins().isPlaying);
}

TEST_F(StartUp, UploadsErrorsAndExceptionsOnceTheServerAsksForThem) {
    server.Answer("/api/res/version", Version("12", 1));
    game.Step(2);
    game.WaitForView(kLogin);
    Log::Warning("odd");
    Log::Error("bad");
    Guarded([] { throw std::runtime_error("worse"); });
    // Exactly two bodies are expected, so the warning "odd" must not have been uploaded.
    EXPECT_THAT(
        Received("/api/common/write_crash/", 2),
        UnorderedElementsAre(AllOf(HasSubstr("Error log:,condition=bad,stackTrace="), HasSubstr("start_up_test.cpp")),
                             HasSubstr("Exception log:,condition=std::runtime_error: worse,stackTrace=")));
}

TEST_F(StartUp, KeepsErrorsToItselfUnlessTheSwitchIsExactlyOne) {
    // With the switch at 2 a plain log line still goes out, but the error does not.
    server.Answer("/api/res/version", Version("12", 2));
    game.WaitForView(kLogin);
    Log::Error("bad");
    APP::SendLog("line", APP::LogType::Log);
    EXPECT_THAT(Received("/api/info", 1), ElementsAre("line"));
    game.Quit();
    EXPECT_THAT(server.Requests("/api/common/write_crash/"), IsEmpty());
}

TEST_F(StartUp, SendsOnlyRemoteErrorsAndOnlyAfterTheVersionReply) {
    APP::SendLog("early", APP::LogType::Error);
    game.WaitForView(kLogin);
    APP::SendLog("unwanted", APP::LogType::Log);
    // Sent from another thread, which is joined before the wait for the request begins.
    std::jthread([] { APP::SendLog("late", APP::LogType::Error); }).join();
    EXPECT_THAT(Received("/api/error", 1), ElementsAre("late"));
    game.Quit();
    EXPECT_THAT(server.Requests("/api/info"), IsEmpty());
}

TEST(LocalTables, ReachTheHomeSceneWithNoServer) {
    GameSession game{{.localTables = true}};
    game.SignIn();
    EXPECT_EQ(UpdateManager::Ins().verData(), nullptr);
    EXPECT_FALSE(APP::Ins().isLogin);
    EXPECT_FALSE(Visible("ErrorCanvas"));
    EXPECT_FALSE(Visible("Canvasbg"));
    EXPECT_EQ(StrUtils::GetStr(50), "Guest");
}
