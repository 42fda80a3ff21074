/*
 * Plays the game server over loopback UDP and checks how the game's connection manager logs in,
 * beats, answers calls and shuts down. The fixture points the endpoint setting at the peer, and
 * the tests then read frames from the peer and look at log lines, posts, timers, events and
 * screens. Effects inside the game are mostly checked after a stepped frame, because a reply can
 * reach the peer before the game has acted on the call. Much of the state lives in singletons such
 * as APP and ConnectManager, so each test sets what it relies on.
 */
#include "data/player_manager.h"
#include "framework/app.h"
#include "framework/build_settings.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/game_controller.h"
#include "framework/hooks.h"
#include "framework/time/timer_manager.h"
#include "realtime/game/connect_manager.h"
#include "realtime/game/wire_structs.h"
#include "realtime/rpc_test_kit.h"
#include "support/driver.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// One argument struct: type 08 for an int32, field id 0001, the value 0x3E9 = 1001, and a closing
// 00.
const std::string kUidArgument = "08 00 01 00 00 03 E9 00";

/// A screen without widgets.
class BareView : public IBaseView {
public:
    // The view keeps nothing but its shown flag, which open, close and setVisible change and
    // isShow reports.
    void setViewTop() override {}
    bool isInit() const override { return true; }
    bool isShow() const override { return shown; }
    void addToParent() override {}
    void removeFromParent() override {}
    void initUI() override {}
    void initData() override {}
    void open(const OpenArgs&) override { shown = true; }
    void close(const ViewParams&) override { shown = false; }
    void destroy() override {}
    void setVisible(bool visible) override { shown = visible; }

private:
    bool shown = false;
};

/// A playing game, signed in as player 1001, whose game server takes error lines only.
class RealtimeGame : public testing::Test {
protected:
    RealtimeGame() {
        hooks.isLogInfo = [] { return 0; };
        // Path and body are joined by a space, so a test can match the path as a prefix, as with
        // "/error ".
        hooks.post = [this](const std::string& path, const std::string& body) { posted.push_back(path + " " + body); };
        APP::Ins().isPlaying = true;
        LocalPlayer().Uid = 1001;
    }

    static void SetEndpoint(const std::string& endpoint) {
        BuildSettings::Override(fmt::format(R"({{"realtime": {{"rpcEndpoint": "{}"}}}})", endpoint));
    }
    /// Returns the login.
    WireFrame Connect() {
        SetEndpoint(fmt::format("127.0.0.1:{}", server.Port()));
        link.OnConnection();
        // Taking the login off the line here leaves a heartbeat as the next frame a test receives.
        return server.ReceiveFrame();
    }
    /// Calls a method of the game and expects the reply of a void method.
    void Call(const std::string& method, const std::string& arguments = "") {
        // The added 00 closes the argument struct, so callers pass bare fields. The call is hashed
        // with the "GameCallback." prefix, but its reply carries the hash of the bare method name.
        server.Send({WireFrame::Hash("GameCallback." + method), WireFrame::kCall, ++seqid, arguments + "00"});
        WireFrame reply = server.ReceiveFrame();
        while (reply.type == WireFrame::kCall) reply = server.ReceiveFrame();  // A heartbeat came between.
        EXPECT_EQ(reply.Bytes(), (WireFrame{WireFrame::Hash(method), 2, seqid, "01 00 00 00"}.Bytes())) << method;
    }

    // Members are destroyed from the bottom up, so the controller and the driver are gone before
    // the list and the server they work with.
    LoopbackPeer server{LoopbackPeer::udp};
    std::vector<std::string> posted;
    Driver game;
    GameController controller;
    ConnectManager& link = ConnectManager::Ins();
    int seqid = 500;
};

TEST_F(RealtimeGame, AsReleasedHasNoEndpointAndOnlySaysSo) {
    link.OnConnection();
    game.Step();
    EXPECT_THAT(game.LogLines(), ElementsAre("UpdateManager.Ins.verData.data.rpcEndpoint is NullorEmpty!"));
    EXPECT_THAT(posted, ElementsAre("/error rpcEndpoint is NullorEmpty :1001"));
    EXPECT_FALSE(link.Beating());

    link.Send("roomServer.exitRoom");
    EXPECT_TRUE(game.Logged("Send:"));
    // An address without a port, a port that is not a number and a host name instead of a numeric
    // address are each refused with an exception, unlike the empty setting above, which is only
    // reported.
    for (const char* endpoint : {"127.0.0.1", "127.0.0.1:port", "localhost:6100"}) {
        SetEndpoint(endpoint);
        EXPECT_THROW(link.OnConnection(), Quarn::Rpc::FormatError) << endpoint;
    }
    EXPECT_EQ(ConnectManager::getIP("https://127.0.0.1"), "127.0.0.1");
}

TEST_F(RealtimeGame, LogsInAndKeepsAHeartbeatWhateverItsAnswer) {
    const WireFrame login = Connect();
    // The hash lies above INT32_MAX, and braces refuse a narrowing conversion, hence the cast.
    EXPECT_EQ(login.Bytes(), (WireFrame{std::int32_t(0x8764F27F), WireFrame::kOneway, 1, kUidArgument}.Bytes()));

    // Answers heartbeats with `value` until the game has logged `line`; a loaded machine may miss one.
    const auto answerUntil = [&](int value, const char* line) {
        // Lines from an earlier round would satisfy the wait at once, so the log is emptied first.
        game.ClearLog();
        for (int tries = 0; tries < 10; ++tries) {
            const WireFrame beat = server.ReceiveFrame();
            EXPECT_EQ(std::tie(beat.hash, beat.type, beat.body), std::tuple(0x0134F912, 1, kUidArgument));
            // The reply is an int64 in field 0, written as sixteen hex digits: 1 becomes
            // 0000000000000001.
            server.Reply(beat, fmt::format("0A 0000 {:016X} 00", value));
            if (game.WaitUntil([&] { return game.Logged(line); }, 1500ms)) return true;
        }
        return false;
    };
    ASSERT_TRUE(answerUntil(1, "Connection success!"));
    EXPECT_TRUE(link.isConnected);
    ASSERT_TRUE(answerUntil(0, " result!0"));
    // The flag and this line may change just after the line already waited for, so both are polled
    // for.
    EXPECT_TRUE(Soon([&] { return !link.isConnected && game.Logged("Connection failuer!"); }));

    game.Step();
    EXPECT_THAT(posted, Contains("/error Process--------2"));
    EXPECT_THAT(posted, testing::Each(testing::StartsWith("/error ")));

    APP::Ins().isPlaying = false;
    link.Mytimer_tick();
    EXPECT_FALSE(link.Beating());
}

TEST_F(RealtimeGame, ReportsASilentServerAndAClosedClientAlike) {
    Connect();
    // Set by hand, so that the tick has a connection to declare lost; the peer leaves the
    // heartbeat unanswered.
    link.isConnected = true;
    link.Mytimer_tick();
    EXPECT_FALSE(link.isConnected);
    EXPECT_TRUE(game.Logged("rs==null Connection failuer!"));
    EXPECT_TRUE(EventMgrHelper::Ins().ExistEvent(EventDef::Callback));

    // With the client closed the tick takes another path and logs another line, but the flag must
    // end up the same.
    link.Close();
    link.isConnected = true;
    link.Mytimer_tick();
    EXPECT_FALSE(link.isConnected);
    EXPECT_TRUE(game.Logged("Mytimer_tick："));
}

TEST_F(RealtimeGame, QuitsInOrderWhileAHeartbeatWaits) {
    Connect();
    // The heartbeat is taken and left unanswered, so the game quits while it still waits for a
    // reply.
    server.ReceiveFrame();
    game.Quit();
    EXPECT_TRUE(game.Logged("------------------IO thread has dead"));
    EXPECT_THAT(game.LogLines(LogLevel::exception), ElementsAre());
}

TEST_F(RealtimeGame, AnswersEveryCallOfTheServer) {
    // Each text extends the one before by an int32 field: `two` holds 7 in field 1 and 2 in field
    // 2. Call adds the closing 00, so none is written here.
    const std::string one = "08 0001 00000007", two = one + "08 0002 00000002", three = two + "08 0003 00000003";
    const struct {
        std::string method, arguments, line;
    } calls[] = {
        {"inviteJoinRoom", one + "0B 0002 00000001 72"},
        {"inviteJoinRoomConfirm", two},
        {"playersInRoom", "0C 0001  11 0001 0C 00000001 08 0001 00000005 00  08 0002 00000005 0B 0003 00000000  00"},
        {"kickOutMe", "", "kickOutMe: "},
        {"addFriend", two},
        {"addFriendConfirm", two, "addFriendConfirm: targetid 7 : statu 2"},
        {"heartbeat", "0A 0001 000009184E729FFF", "heartbeat: timestamp 9999999999999 "},
        {"unleashProp", two},
        {"question", three},
        {"gameEnd", one},
        {"playerRank", three + "08 0004 00000004"},
        {"createdRoomSuccess", "0B 0001 00000001 72", "createdRoomSuccess : roomid r "},
        {"questionEnd", ""},
        {"errorCode", two, "errorCode : code7  playerid2 "},
        {"friendStatus", "11 0001 0C 00000000"},
    };
    Connect();
    for (const auto& [method, arguments, line] : calls) {
        Call(method, arguments);
        // Methods without a line are checked only through the void reply that Call expects.
        if (line.empty()) continue;
        EXPECT_THAT(game.LogLines(LogLevel::error), Contains(line));
    }
    // The addFriendConfirm above carried status 2, not the 1 that starts this timer in the next
    // test.
    EXPECT_FALSE(TimerManager::Ins().GetTimer(TimerID::InquireFriends));
}

TEST_F(RealtimeGame, AnAcceptedFriendSetsATimerThatFiresOnce) {
    Connect();
    Call("addFriendConfirm", "08 0001 00000007 08 0002 00000001");
    int frames = 0;
    // The bound of 100 ends the loop if the timer never goes away, and the count then fails the
    // check below.
    for (; TimerManager::Ins().GetTimer(TimerID::InquireFriends) && frames < 100; ++frames) {
        game.Step();
        APP::Ins().Update();
    }
    EXPECT_NEAR(frames, 61, 1);
}

TEST_F(RealtimeGame, FriendsStatusReachesTheEventBus) {
    std::vector<RpcPlayer> friends;
    EventHandler listener;
    // The cast asks for exactly this vector type; an event carrying another type would throw
    // std::bad_any_cast.
    listener.Handler = [&](EventDef, LogicEvent& event) { friends = std::any_cast<decltype(friends)>(event.Object0); };
    listener.RegisterEvent(EventDef::UpdatePlayerStatus);
    Connect();
    Call("friendStatus",
         "11 0001 0C 00000001  08 0001 00000005 0B 0002 00000001 41 0B 0003 00000001 70 08 0004 00000002 00");
    game.Step();
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(std::tie(friends[0].Id, friends[0].Name, friends[0].Photo, friends[0].Status),
              std::tuple(5, "A", "p", 2));
}

TEST_F(RealtimeGame, ANewRoomClosesTheHomeScreenUnlessThePlayerIsBeingMatched) {
    ViewManager& views = ViewManager::Ins();
    views.register_(ViewDef::UIMainView, std::make_unique<BareView>());
    views.open(ViewDef::UIMainView);
    Connect();
    // The matched state must come first, as the idle round closes the screen for good.
    for (const PlayerState state : {PlayerState::randommatch, PlayerState::idle}) {
        LocalPlayer().CurrentState = state;
        Call("createdRoomSuccess", "0B 0001 00000001 72");
        // The screen is still open before the step, since closing waits for a frame. In the second
        // round this also proves that the matched player's step left it open.
        EXPECT_TRUE(views.isShow(ViewDef::UIMainView));
        game.Step();
    }
    EXPECT_FALSE(views.isShow(ViewDef::UIMainView));
}

}  // namespace
