#include <set>

#include <gmock/gmock.h>

#include "data/config/tables.h"
#include "data/crash_report.h"
#include "data/player_manager.h"
#include "engine/core/files.h"
#include "framework/app.h"
#include "framework/hooks.h"
#include "server/game_server.h"
#include "support/client_rig.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

constexpr const char* kAccount = R"({"code": 1, "data": {"id": 42, "name": "abc", "gold": 900}})";

struct Call {
    std::function<void(Callback)> make;
    std::string target;
    std::string body;  ///< Empty for a GET.
    std::vector<std::string> story = {"action"};
    std::string reply = R"({"code": 1})";
};

/// Every call of the player with the id 42.
std::vector<Call> Calls() {
    Player& me = LocalPlayer();
    const std::vector<std::string> copied = {"AttributeChange", "action"};
    using std::bind_front;
    return {
        {[&](Callback action) { me.InquirePlayerInfo(action); }, "/player/get/?playerId=42", "", copied, kAccount},
        {bind_front(&Player::InquireLevelInfo, &me), "/player/level/?playerId=42", "", {"action", "UpdateLevel"}},
        {bind_front(&Player::InquireRanksInfo, &me), "/rank/get", "", {"UpdateRank", "action"}},
        {bind_front(&Player::InquireRewardsInfo, &me), "/reward/get/?playerId=42", "", {"UpdateRewards", "action"}},
        {bind_front(&Player::BuySkin, &me, 2, 3, 500), "/skin/buy",
         R"({"playerId":42,"skinId":2,"getType":3,"money":500})"},
        {bind_front(&Player::BuySmear, &me, 5, 4, 1), "/player/buy_smear",
         R"({"playerId":42,"smearId":5,"money":1,"getType":4})"},
        {bind_front(&Player::UpdatePlayerName, &me, "Zoë"), "/player/update", R"({"playerId":42,"name":"Zoë"})", copied,
         kAccount},
        {bind_front(&Player::UpdatePlayerIcon, &me, "http://i", 1, 2), "/player/update",
         R"({"playerId":42,"icon":"http://i"})", copied, kAccount},
        {bind_front(&Player::UpdatePlayerHp, &me, 1), "/player/update", R"({"playerId":42,"hp":1})", copied, kAccount},
        {bind_front(&Player::UpdatePlayerSkin, &me, 3), "/player/update", R"({"playerId":42,"currentEntityID":3})",
         copied, kAccount},
        {bind_front(&Player::UpdatePlayerSmear, &me, 4), "/player/update", R"({"playerId":42,"currentSmearID":4})",
         copied, kAccount},
        {bind_front(&Player::UpdateGold, &me), "/player/update_player", R"({"playerId":42,"gold":5000})", copied,
         kAccount},
        {[&](Callback action) { me.GoldResurrection(20, action); }, "/player/gold_resurrection",
         R"({"playerId":42,"gold":20})"},
        {bind_front(&Player::StarRewards, &me, 3, 28, 1, 600), "/reward/gain_reward",
         R"({"playerId":42,"rewardId":3,"condition":28,"type":1,"count":600})"},
        {bind_front(&Player::Settle, &me, 2, 7, "[1,0,1]", "35.2"), "/player/settle",
         R"({"playerId":42,"stars":2,"level":7,"condition":"[1,0,1]","times":"35.2"})"},
        {bind_front(&Player::AdUpdateHp, &me), "/adv/hp", R"({"playerId":42})"},
    };
}

struct Account : testing::Test {
    Account() { StrConfig::Parse(R"({"datas": [{"id": 50, "en": "Guest"}]})"); }

    /// What follows the call when the server gives that reply.
    std::vector<std::string> StoryOf(const std::function<void(Callback)>& call, HttpPeer::Reply reply) {
        game.story.clear();
        game.peer.Answer("", std::move(reply));
        call(game.Note("action"));
        game.Settle();
        return game.story;
    }

    ClientRig game;
    Player& me = LocalPlayer();
};

}  // namespace

TEST_F(Account, EachCallSendsItsRecordAndRunsItsActionInItsPlaceAmongTheEvents) {
    me.Uid = 42;
    for (const Call& call : Calls()) {
        EXPECT_THAT(StoryOf(call.make, {call.reply}), ElementsAreArray(call.story)) << call.target;
        const auto request = game.peer.Requests().back();
        EXPECT_EQ(request.target, "/api" + call.target);
        EXPECT_EQ(request.body, call.body);
        EXPECT_EQ(request.Header("signature").has_value(), !call.body.empty()) << call.target;
    }
}

TEST_F(Account, ARefusedLostOrUnreadableReplyChangesNothing) {
    const HttpPeer::Reply replies[] = {{R"({"code": 2, "msg": "no"})"},
                                       {.body = kAccount, .status = 500},
                                       {"<html>"},
                                       {R"({"code": 1, "data": [[{}]]})"}};
    for (const Call& call : Calls()) {
        for (const auto& reply : replies)
            EXPECT_THAT(StoryOf(call.make, reply), IsEmpty()) << call.target << reply.body;
        if (call.reply != kAccount) continue;
        for (const char* noAccount : {R"({"code": 1})", R"({"code": 1, "data": {}})",
                                      R"({"code": 1, "data": {"id": 7, "max_level": 2147483647}})",
                                      R"({"code": 1, "data": {"id": 7, "gold": -1}})",
                                      R"({"code": 1, "data": {"id": 7, "hp": -2147483648}})"}) {
            EXPECT_THAT(StoryOf(call.make, {noAccount}), IsEmpty()) << call.target << noAccount;
        }
    }
    EXPECT_EQ(std::tuple(me.Uid, me.Gold, me.Hp), std::tuple(0, 0, 10));
    EXPECT_THAT(game.LogLines(LogLevel::warning), IsEmpty());
}

// The server may have done what such a call asked all the same, so that the game's gold and wares would be stale.
TEST_F(Account, AReplyThatCannotBeTakenToACallThatPaysOrGrantsAsksForTheAccountAgain) {
    me.Uid = 42;
    game.peer.Answer("/api/player/get/", {kAccount});
    const std::set<std::string> paying = {"/skin/buy",
                                          R"({"playerId":42,"hp":1})",
                                          "/player/buy_smear",
                                          "/player/update_player",
                                          "/player/gold_resurrection",
                                          "/reward/gain_reward",
                                          "/adv/hp"};
    // It reads, and a purchase or a stamina grant takes it as the success that it says; an account of id -1 is no
    // account, and the texts of a revive or a chest are no record.
    const HttpPeer::Reply everyFieldMinusOne = {
        R"({"code":1,"msg":-1,"data":{"playerId":-1,"skinId":-1,"smearId":-1,"getType":-1,"hp":-1,"id":-1}})"};
    const std::set<std::string> takeIt = {"/skin/buy", "/player/buy_smear", "/adv/hp"};
    const HttpPeer::Reply untaken[] = {{.status = 500}, {"<html>"}, {.raw = ""}, everyFieldMinusOne};
    for (const Call& call : Calls()) {
        const std::size_t itself = call.target.starts_with("/player/get/") ? 1 : 0;
        for (const HttpPeer::Reply& reply : untaken) {
            const bool taken = reply.body == everyFieldMinusOne.body && takeIt.contains(call.target);
            const bool pays = !taken && (paying.contains(call.target) || paying.contains(call.body));
            const std::size_t asked = game.peer.Requests("/api/player/get/").size();
            StoryOf(call.make, reply);
            game.Settle();
            EXPECT_EQ(game.peer.Requests("/api/player/get/").size() - asked, itself + (pays ? 1 : 0))
                << call.target << " " << call.body << " " << reply.body;
            if (taken) {
                EXPECT_THAT(game.story, ElementsAre("action")) << call.target;
            } else if (pays) {
                EXPECT_THAT(game.story, ElementsAre("AttributeChange")) << call.target << " " << reply.body;
            }
        }
        // A refusal is the server's word that nothing was done.
        const std::size_t asked = game.peer.Requests("/api/player/get/").size();
        StoryOf(call.make, {R"({"code": 68})"});
        game.Settle();
        EXPECT_EQ(game.peer.Requests("/api/player/get/").size() - asked, itself) << call.target;
    }
}

// Nothing in the game reads what a purchase or a stamina grant answers beside its code.
TEST_F(Account, APurchaseOrAStaminaGrantThatSucceedsRunsItsActionWhateverItsDataHolds) {
    me.Uid = 42;
    const std::function<void(Callback)> calls[] = {std::bind_front(&Player::BuySkin, &me, 2, 3, 500),
                                                   std::bind_front(&Player::BuySmear, &me, 5, 4, 1),
                                                   std::bind_front(&Player::AdUpdateHp, &me)};
    const char* const replies[] = {R"({"code":1,"msg":"","data":{}})", R"({"code":1,"data":{"hp":-1}})",
                                   R"({"code":1,"data":{"playerId":0,"skinId":-7,"smearId":0}})"};
    for (const auto& call : calls) {
        for (const char* reply : replies) EXPECT_THAT(StoryOf(call, {reply}), ElementsAre("action")) << reply;
    }
    EXPECT_THAT(game.peer.Requests("/api/player/get/"), IsEmpty());
}

TEST_F(Account, SomeRefusalsBecomeEvents) {
    const auto buy = std::bind_front(&Player::BuySmear, &me, 1, 3, 1);
    EXPECT_THAT(StoryOf(buy, {R"({"code": 68})"}), ElementsAre("BuyFailBack 68"));
    EXPECT_THAT(StoryOf(buy, {R"({"code": 41})"}), ElementsAre("BuyFailBack 33"));
    EXPECT_THAT(StoryOf(std::bind_front(&Player::UpdatePlayerName, &me, "x"), {R"({"code": 39})"}),
                ElementsAre("ChangeNameFail"));
}

TEST_F(Account, LoginTriesAgainAfterARefusalButNotAfterSilence) {
    game.peer.OnEach("/api/player/login", {{.status = 500}, {R"({"code": 5})"}, {R"({"code": 5})"}, {kAccount}});
    const auto triesAfter = [&](Driver::Seconds time) {
        game.Settle();
        game.Run(time);
        game.Settle();
        return game.Posted("/player/login").size();
    };
    me.Login(game.Note("lost"), 0);
    EXPECT_EQ(triesAfter(10s), 1u);

    me.Login(game.Note("in"), 1, game.Note("refused"));
    EXPECT_EQ(triesAfter(2.8s), 2u);
    EXPECT_EQ(triesAfter(0.2s), 3u);
    EXPECT_FALSE(APP::Ins().isLogin);
    EXPECT_EQ(triesAfter(3s), 4u);
    EXPECT_TRUE(APP::Ins().isLogin);
    EXPECT_THAT(game.story, ElementsAre("refused", "refused", "AttributeChange", "in"));
    EXPECT_EQ(game.Posted("/player/login").back(),
              R"({"deviceId":"device-1","thirdId":"","thirdName":"","thirdIcon":"","thirdType":0})");
    EXPECT_EQ(me.Name, "Guest 42");
}

TEST_F(Account, KeepsASocialNameAndFoldsALongStaminaCountdown) {
    for (const auto& [sent, kept] : {std::pair{1800, 1800}, {1801, 1}, {3600, 0}}) {
        me.UpdatePlayerInfo({.id = 7, .name = "Ada", .third_id = "s1", .total_stars = 9, .hp_time = sent});
        EXPECT_EQ(std::tuple(me.Hp_Time, me.Name, me.Total_Stars), std::tuple(kept, "Ada", 9));
    }
}

TEST_F(Account, TheSocialChainSignsInWhenAnSdkAnswers) {
    PlayerManager::Ins().FackBookInit(game.Note("in"));
    game.Settle();
    EXPECT_FALSE(PlayerManager::Ins().IsFaceBook);
    EXPECT_THAT(game.peer.Requests(), IsEmpty());

    bool signedIn = false;
    hooks.socialInit = [](const Callback& ready) { ready(); };
    hooks.socialLogin = [&](const Callback& done) { signedIn = true, done(); };
    hooks.socialProfile = [&](const auto& got, const Callback& failed) {
        signedIn ? got(R"({"id": 77, "name": "Ada", "picture": {"data": {"url": "http://p"}}})") : failed();
    };
    game.Answer("/player/login", kAccount);
    PlayerManager::Ins().FackBookInit(game.Note("in"));
    game.Settle();
    EXPECT_THAT(
        game.Posted("/player/login"),
        ElementsAre(
            R"({"deviceId":"device-1","thirdId":"77","thirdName":"Ada","thirdIcon":"http://p","thirdType":0})"));
    EXPECT_THAT(game.story, ElementsAre("AttributeChange", "in"));

    // A sign-in that the player calls off is asked for once, and the chain ends there.
    int asked = 0;
    signedIn = false;
    hooks.socialLogin = [&](const Callback& done) { ++asked, done(); };
    PlayerManager::Ins().FackBookInit(game.Note("in"));
    game.Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(game.Posted("/player/login").size(), 1u);
}

TEST_F(Account, NoCharacterIsMadeWithoutItsRowOrItsModel) {
    CharacterConfig::Parse(R"({"datas": [{"id": 1, "res": "nobody"}]})");
    me.CreateEntity();
    EXPECT_TRUE(game.Logged("CreateEntity error config is null ,ID:6"));
    me.CurrentEntityID = 1;
    me.CreateEntity();
    EXPECT_TRUE(game.Logged("CreateEntity null res:nobody"));
    EXPECT_FALSE(me.CurrentEntity);
}

TEST_F(Account, ReportsGoOutAsTheVersionReplyAllows) {
    const struct {
        Callback send;
        std::string path;
        bool always;
        std::string rest;
    } reports[] = {
        {[&] { me.WriteHome("Rank", game.Note("never")); }, "home", false, R"("clickArea":"Rank")"},
        {[&] { me.WriteActive("active", 3); }, "time", false, R"("status":"active","loadtime":3.0)"},
        {[&] { me.WriteLevelLoad(4, 0.1f); }, "level", false, R"("level":4,"loadtime":0.1)"},
        {[&] { me.WriteAdv("help ", "quit"); }, "adv", false, R"("area":"help ","adv_status":"quit","Message":null)"},
        {[&] { me.WriteAdvBtn("show", "rebirth"); }, "btn", true, R"("area":"rebirth","type":"show")"},
        {[&] { me.WriteLevelStart(3, "f", "start"); }, "play", true,
         R"("level":3,"type":"start","fightid":"f","resurrection":0,"use_time":null,"result":0)"},
        {[&] { me.WriteLevelEnd(3, "f", 1, "9.5", 2, "end"); }, "play", true,
         R"("level":3,"type":"end","fightid":"f","resurrection":1,"use_time":"9.5","result":2)"},
        {[&] { SendCrashReport("boom"); }, "crash", true, R"("crash":"boom")"},
    };
    game.peer.Answer("", {R"({"code": 0, "msg": "full"})"});
    for (const std::optional<int> isLogInfo : {std::optional<int>(), {0}, {2}, {1}}) {
        if (isLogInfo) game.ReceiveVersion(fmt::format(R"({{"isLogInfo": {}}})", *isLogInfo));
        for (const auto& report : reports) {
            const std::string path = "/common/write_" + report.path + "/";
            std::vector<std::string> expected = game.Posted(path);
            if (report.always || isLogInfo == 1) expected.push_back(R"({"aid":"device-1",)" + report.rest + "}");
            report.send();
            game.Settle();
            EXPECT_EQ(game.Posted(path), expected);
        }
    }
    EXPECT_TRUE(game.Logged("WriteLevelEnd:full") && game.Logged("WriteHome:full"));
    EXPECT_THAT(game.story, IsEmpty());
}

TEST_F(Account, LivesAnEveningOnTheRealServer) {
    const server::GameServer server(
        {.database = Engine::DataFolder() / "server.db", .assets = Files::ProgramFolder() / "assets"});
    ClientRig::UseServer(fmt::format("127.0.0.1:{}", server.Port()));
    RewardConfig::Parse(*Files::Read(Files::ProgramFolder() / "assets/Json/RewardConfig.json"));
    const auto succeeds = [&]<class... Args>(auto call, Args... args) {
        bool done = false;
        std::invoke(call, me, args..., [&] { done = true; });
        game.Settle();
        return done;
    };
    me.Login(nullptr, 0);
    game.Settle();
    ASSERT_NE(me.Uid, 0);
    const int hp = me.Hp;

    EXPECT_TRUE(succeeds(&Player::UpdatePlayerHp, 1));
    EXPECT_EQ(me.Hp, hp - 1);
    for (const int level : {1, 2, 3}) EXPECT_TRUE(succeeds(&Player::Settle, 3, level, "[1,1,1]", "9.5"));
    const auto chest = RewardConfig::Get(1);
    EXPECT_TRUE(succeeds(&Player::StarRewards, chest->id, chest->condition, chest->type, chest->count));
    EXPECT_TRUE(succeeds(&Player::UpdateGold));
    EXPECT_TRUE(succeeds([](Player& player, Callback action) { player.GoldResurrection(20, action); }));
    EXPECT_TRUE(succeeds(&Player::AdUpdateHp));
    EXPECT_TRUE(succeeds(&Player::BuySkin, 2, GetType::kLent, 1));
    EXPECT_FALSE(succeeds(&Player::BuySkin, 2, GetType::kLent, 1));
    EXPECT_TRUE(succeeds(&Player::BuySmear, 3, GetType::kLent, 1));
    EXPECT_TRUE(succeeds(&Player::UpdatePlayerSkin, 2));
    EXPECT_TRUE(succeeds(&Player::UpdatePlayerSmear, 3));
    EXPECT_TRUE(succeeds(&Player::Inquire));

    EXPECT_EQ(std::tuple(me.CurrentEntityID, me.CurrentSmearID, me.Max_Level, me.Total_Stars), std::tuple(2, 3, 3, 9));
    EXPECT_EQ(me.levelInfo.at(2).condition, "[1,1,1]");
    EXPECT_EQ(me.starRewardsList.at(0).rewardId, 1);
    EXPECT_EQ(me.rankinfo.ranklist.at(0).playerId, me.Uid);
    EXPECT_THAT(game.story, testing::Contains("BuyFailBack 33"));
}
