#pragma once

#include <string>
#include <vector>

#include "data/records/envelope.h"

// What the game server answers `Player`. A text or a list that is null or missing reads as empty.

/// How a skin or a trail is come by: the `getType` of a purchase, an owned item and a table row.
namespace GetType {

constexpr int kBought = 3;
constexpr int kLent = 4;
constexpr int kWon = 6;

}  // namespace GetType

/// One owned or lent skin.
struct SkinReceiveData {
    int playerId = 0;
    int skinId = 0;
    std::string create_time;
    int getType = 0;
    std::string rest_time;  ///< Seconds left of a loan.

    void Keys(auto& key) {
        key("playerId", playerId)("skinId", skinId)("create_time", create_time)("getType", getType);
        key("rest_time", rest_time);
    }
};

/// One owned or lent trail.
struct SmearReceiveData {
    int playerId = 0;
    int smearId = 0;
    std::string create_time;
    int getType = 0;
    std::string rest_time;  ///< Seconds left of a loan.

    void Keys(auto& key) {
        key("playerId", playerId)("smearId", smearId)("create_time", create_time)("getType", getType);
        key("rest_time", rest_time);
    }
};

/// The account as the server has it.
struct PlayerInfoReceiveData {
    int id = 0;
    std::string name;
    std::string third_id;  ///< Empty for a guest.
    int status = 0;
    int currentEntityID = 0;
    int currentSmearID = 0;
    int stars = 0;
    int total_stars = 0;
    int gold = 0;
    int hp = 0;
    int max_level = 0;
    int current_level = 0;
    int hp_time = 0;  ///< Seconds until the next stamina point.
    std::string icon;
    std::string deviceid;
    int is_register = 0;
    int level_history_rank = 0;
    std::vector<SkinReceiveData> characterList;
    int total_skins = 0;
    std::vector<SmearReceiveData> smearsList;
    int total_smears = 0;

    void Keys(auto& key) {
        key("id", id)("name", name)("third_id", third_id)("status", status)("currentEntityID", currentEntityID);
        key("currentSmearID", currentSmearID)("stars", stars)("total_stars", total_stars)("gold", gold)("hp", hp);
        key("max_level", max_level)("current_level", current_level)("hp_time", hp_time)("icon", icon);
        key("deviceid", deviceid)("is_register", is_register)("level_history_rank", level_history_rank);
        key("characterList", characterList)("total_skins", total_skins)("smearsList", smearsList);
        key("total_smears", total_smears);
    }
};

/// One played level.
struct LevelInfoReceiveData {
    int level = 0;
    int stars = 0;
    std::string condition;  ///< Which stars were won, as "[1,0,1]".
    int playerId = 0;
    std::string update_time;
    std::string best_time;  ///< Seconds.
    int fail_count = 0;

    void Keys(auto& key) {
        key("level", level)("stars", stars)("condition", condition)("playerId", playerId);
        key("update_time", update_time)("best_time", best_time)("fail_count", fail_count);
    }
};

struct RankReceiveData {
    int id = 0;
    int playerId = 0;
    int scores = 0;
    std::string icon;
    std::string name;

    void Keys(auto& key) { key("id", id)("playerId", playerId)("scores", scores)("icon", icon)("name", name); }
};

struct RankReceiveInfo {
    int rest_time = 0;  ///< Seconds until the board is refreshed.
    std::vector<RankReceiveData> ranklist;

    void Keys(auto& key) { key("rest_time", rest_time)("ranklist", ranklist); }
};

/// One claimed star reward.
struct RewardsReceiveInfo {
    int rewardId = 0;
    int playerId = 0;

    void Keys(auto& key) { key("rewardId", rewardId)("playerId", playerId); }
};

struct SettlementReceiveData {
    int is_first = 0;

    void Keys(auto& key) { key("is_first", is_first); }
};

struct AdUpdateReceiveData {
    int hp = 0;

    void Keys(auto& key) { key("hp", hp); }
};

using PlayerInfoReceive = Envelope<PlayerInfoReceiveData>;
using LevelInfoReceive = Envelope<std::vector<LevelInfoReceiveData>>;
using RankReceive = Envelope<RankReceiveInfo>;
using RewardsReceive = Envelope<std::vector<RewardsReceiveInfo>>;
using SkinBuyReceive = Envelope<SkinReceiveData>;
using SmearBuyReceive = Envelope<SmearReceiveData>;
using GoldResurrectionReceive = Envelope<std::string>;
using StarRewardsReceive = Envelope<std::string>;
using SettlementReceive = Envelope<SettlementReceiveData>;
using AdUpdateReceive = Envelope<AdUpdateReceiveData>;
