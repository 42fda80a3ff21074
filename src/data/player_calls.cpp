// Player's calls to the game server. A reply is read on the transport's thread and applied on the main thread.

#include <fmt/format.h>

#include "data/http/http.h"
#include "data/http/http_const.h"
#include "data/http/read_reply.h"
#include "data/player.h"
#include "data/records/requests.h"
#include "framework/app.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/player_prefs_manager.h"
#include "framework/time/timer_manager.h"

namespace {

using ClientCore::HTTP;

constexpr int kLoginRetryMs = 3000;
constexpr int kGuestLogin = 0;
/// Higher ids belong to the tutorial's steps.
constexpr int kMostLevels = 1000;
/// What `BuyFailBack` carries for `ReplyCode::kAlreadyOwned`.
constexpr int kAlreadyOwnedReport = 33;

template <class Request>
void Post(const char* path, Request request, HTTP::ReplyHandler handler) {
    std::string json = WriteJson(std::move(request));
    Log::Info(json);
    HTTP::Ins().HttpAsyncPost(path, std::move(json), std::move(handler), /*isAdd=*/true);
}

void Get(std::string_view path, int playerId, HTTP::ReplyHandler handler) {
    HTTP::Ins().HttpAsyncGet(fmt::format(fmt::runtime(path), playerId), std::move(handler));
}

void Push(EventDef event) {
    EventMgrHelper::Ins().PushEvent(event);
}

template <class Reply>
bool MakesSense(const Reply&) {
    return true;
}

/// An account without an id would take the place of the player's, and every later call would be refused. The home
/// screen makes a record for each level up to the highest. Gold and stamina are spent down to 0 and no further.
bool MakesSense(const PlayerInfoReceive& reply) {
    if (!reply.Succeeded()) return true;
    const auto& account = reply.data;
    return account && account->id > 0 && account->max_level <= kMostLevels && account->gold >= 0 && account->hp >= 0;
}

/// Hands a readable reply to `apply` on the main thread, and runs `unread` there when there is none; `untaken` runs in
/// its place, when given, for a reply that came but cannot be read or makes no sense. An account reply that succeeds
/// always has its `data`.
template <class Reply>
HTTP::ReplyHandler OnReply(const char* prefix, std::function<void(const Reply&)> apply, Callback unread = nullptr,
                           Callback untaken = nullptr) {
    return [=](const std::optional<std::string>& text) {
        auto reply = ReadReply<Reply>(prefix, text);
        if (!reply || !MakesSense(*reply)) return RunOnMainThread(text && untaken ? untaken : unread);
        RunOnMainThread([apply, reply = std::move(*reply)] { apply(reply); });
    };
}

/// What runs in place of `failed` when the reply to a call that spends or grants gold or stamina cannot be taken. The
/// server may have done what was asked all the same, so the account is asked for again: the gold, the stamina and the
/// wares that the game shows stay the server's.
Callback AskForTheAccount(Player& player, Callback failed = nullptr) {
    return [&player, failed] {
        player.InquirePlayerInfo();
        if (failed) failed();
    };
}

/// For a call whose reply changes nothing here. `failed` runs on the main thread when the call is refused, and
/// `unread` when its reply cannot be taken.
template <class Reply>
HTTP::ReplyHandler OnDone(const char* prefix, const char* successLine, Callback action, Callback failed,
                          Callback unread) {
    const auto apply = [=](const Reply& reply) {
        if (!reply.Succeeded()) {
            if (failed) failed();
            return;
        }
        Log::Info(successLine);
        RunOnMainThread(action);
    };
    return OnReply<Reply>(prefix, apply, unread);
}

void TakeAccount(Player& player, const PlayerInfoReceive& reply, const char* successLine) {
    player.UpdatePlayerInfo(*reply.data);
    Log::Info(successLine);
}

HTTP::ReplyHandler OnAccount(Player& player, const char* prefix, const char* successLine, Callback action,
                             Callback unread = nullptr) {
    const auto apply = [=, &player](const PlayerInfoReceive& reply) {
        if (!reply.Succeeded()) return;
        TakeAccount(player, reply, successLine);
        RunOnMainThread(action);
    };
    return OnReply<PlayerInfoReceive>(prefix, apply, unread);
}

template <class Reply>
HTTP::ReplyHandler OnPurchase(Player& player, const char* prefix, Callback action) {
    const auto apply = [=](const Reply& reply) {
        if (reply.Succeeded()) return RunOnMainThread(action);
        if (reply.code != ReplyCode::kNotEnoughGold && reply.code != ReplyCode::kAlreadyOwned) return;
        const int reason = reply.code == ReplyCode::kAlreadyOwned ? kAlreadyOwnedReport : reply.code;
        EventMgrHelper::Ins().PushEvent(EventDef::BuyFailBack, reason);
        Log::Info(prefix + reply.msg);
    };
    return OnReply<Reply>(prefix, apply, AskForTheAccount(player));
}

}  // namespace

void Player::Login(Callback action, int thirdType, Callback refused) {
    const int round = ++loginRound;
    // A later login, or the end of this one, leaves the answers to this one with nothing to do.
    const auto current = [=, this] { return round == loginRound; };
    const auto tryAgain = [=, this] {
        if (!current()) return false;
        TimerManager::Ins().SetOnceTimer(kLoginRetryMs, [=, this] {
            if (current()) Login(action, kGuestLogin, refused);
        });
        return true;
    };
    const auto apply = [=, this](const PlayerInfoReceive& reply) {
        if (!current()) return;
        if (!reply.Succeeded()) {
            if (tryAgain() && refused) refused();
            return;
        }
        APP::Ins().isLogin = true;
        Log::Info("登录成功");
        UpdatePlayerInfo(*reply.data);
        RunOnMainThread(action);
    };
    // An answer that cannot be taken is a failed try as well; dropped, as other calls' are, it would end the tries.
    Post(HTTPConst::singup, LoginRequest{PlayerPrefsManager::device, Third_Id, Name, Icon, thirdType},
         OnReply<PlayerInfoReceive>("Login:", apply, nullptr, tryAgain));
}

void Player::EndLogin() {
    ++loginRound;
}

void Player::InquirePlayerInfo(Callback action) {
    const auto apply = [=, this](const PlayerInfoReceive& reply) {
        if (!reply.Succeeded()) return Log::Info(fmt::format("InitPlayer:{}{}", HTTPConst::getPlayerInfo, reply.msg));
        UpdatePlayerInfo(*reply.data);
        RunOnMainThread(action);
    };
    Get(HTTPConst::getPlayerInfo, Uid, OnReply<PlayerInfoReceive>("getinfo:", apply));
}

void Player::InquirePlayerInfoByID(int uid, Callback action) {
    Uid = uid;
    InquirePlayerInfo(std::move(action));
}

void Player::InquireLevelInfo(Callback action) {
    const auto apply = [=, this](const LevelInfoReceive& reply) {
        if (!reply.Succeeded()) return Log::Info(reply.msg);
        levelInfo = reply.DataOrEmpty();
        RunOnMainThread(action);
        Push(EventDef::UpdateLevel);
    };
    Get(HTTPConst::getLevelinfo, Uid, OnReply<LevelInfoReceive>("getlevel:", apply));
}

void Player::InquireRanksInfo(Callback action) {
    const auto apply = [=, this](const RankReceive& reply) {
        if (!reply.Succeeded()) return;
        rankinfo = reply.DataOrEmpty();
        Push(EventDef::UpdateRank);
        RunOnMainThread(action);
    };
    Get(HTTPConst::getrankList, Uid, OnReply<RankReceive>("ranks:", apply));
}

void Player::InquireRewardsInfo(Callback action) {
    const auto apply = [=, this](const RewardsReceive& reply) {
        if (!reply.Succeeded()) return;
        Log::Info("奖励查询成功");
        starRewardsList = reply.DataOrEmpty();
        Push(EventDef::UpdateRewards);
        RunOnMainThread(action);
    };
    Get(HTTPConst::getRewards, Uid, OnReply<RewardsReceive>("Rewards:", apply));
}

void Player::Inquire(Callback action) {
    InquireLevelInfo(action);
    InquireRanksInfo(action);
    InquireRewardsInfo(action);
}

void Player::UpdatePlayerName(std::string name, Callback action) {
    const auto apply = [=, this](const PlayerInfoReceive& reply) {
        if (reply.code == ReplyCode::kNameRefused) Push(EventDef::ChangeNameFail);
        if (!reply.Succeeded()) return;
        TakeAccount(*this, reply, "改名成功");
        RunOnMainThread(action);
    };
    Post(HTTPConst::update, ChangeNameRequest{Uid, std::move(name)},
         OnReply<PlayerInfoReceive>("UpdatePlayerName:", apply));
}

void Player::UpdatePlayerIcon(std::string icon, int /*hp*/, int /*currentEntityID*/, Callback action) {
    Post(HTTPConst::update, ChangeIconRequest{Uid, std::move(icon)},
         OnAccount(*this, "UpdatePlayerIcon:", "改头像成功", action));
}

void Player::UpdatePlayerHp(int hp, Callback action) {
    const auto apply = [=, this](const PlayerInfoReceive& reply) {
        if (!reply.Succeeded()) return;
        TakeAccount(*this, reply, "消耗体力");
        Log::Info(std::to_string(reply.data->hp_time));
        RunOnMainThread(action);
    };
    Post(HTTPConst::update, ChangeHpRequest{Uid, hp},
         OnReply<PlayerInfoReceive>("UpdatePlayerHp:", apply, AskForTheAccount(*this)));
}

void Player::UpdatePlayerSkin(int currentEntityID, Callback action) {
    Post(HTTPConst::update, ChangeSkinRequest{Uid, currentEntityID},
         OnAccount(*this, "UpdatePlayerSkin:", "换皮肤成功", action));
}

void Player::UpdatePlayerSmear(int currentSmearID, Callback action) {
    Post(HTTPConst::update, ChangeSmearRequest{Uid, currentSmearID},
         OnAccount(*this, "UpdatePlayerSmear:", "换拖尾成功", action));
}

void Player::UpdateGold(Callback action) {
    Post(HTTPConst::updategold, UpdateGoldRequest{Uid, kGoldGrant},
         OnAccount(*this, "UpdateGold:", "UpdateGold成功", action, AskForTheAccount(*this)));
}

void Player::BuySkin(int skinid, int gettype, int money, Callback action) {
    Post(HTTPConst::buyskin, BuySkinRequest{Uid, skinid, gettype, money},
         OnPurchase<SkinBuyReceive>(*this, "BuySkin:", action));
}

void Player::BuySmear(int smearId, int gettype, int money, Callback action) {
    Post(HTTPConst::buysmear, BuySmearRequest{Uid, smearId, money, gettype},
         OnPurchase<SmearBuyReceive>(*this, "BuySmear:", action));
}

void Player::GoldResurrection(int gold, Callback action, Callback failed) {
    Post(HTTPConst::goldresurrection, GoldResurrectionRequest{Uid, gold},
         OnDone<GoldResurrectionReceive>("GoldResurrection:", "金币复活成功", action, failed,
                                         AskForTheAccount(*this, failed)));
}

void Player::StarRewards(int rewardId, int condition, int type, int count, Callback action) {
    Post(HTTPConst::reward, StarRewardsRequest{Uid, rewardId, condition, type, count},
         OnDone<StarRewardsReceive>("StarRewards:", "领取星星收集奖励成功", action, nullptr, AskForTheAccount(*this)));
}

void Player::Settle(int stars, int level, std::string condition, std::string times, Callback action) {
    Post(HTTPConst::settle, SettlementRequest{Uid, stars, level, std::move(condition), std::move(times)},
         OnDone<SettlementReceive>("settle:", "结算成功", action, nullptr, nullptr));
}

void Player::AdUpdateHp(Callback action) {
    Post(HTTPConst::updatehp, AdUpdateRequest{Uid},
         OnDone<AdUpdateReceive>("UpdateHp:", "UpdateHp成功", action, nullptr, AskForTheAccount(*this)));
}
