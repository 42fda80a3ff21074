/*
 * Describes the bodies of game server requests as flat structs made for `WriteJson`. `Keys`
 * decides the names and the order in the JSON, and a field left out of it would not be written. An
 * optional text that was not set becomes null, which differs from a text that is set but empty.
 * `Keys` is not const because readers fill fields through it too, so `WriteJson` works on a copy.
 */
#pragma once

#include <optional>
#include <string>

// What `Player` sends to the game server.

struct LoginRequest {
    // With nothing but this set to "a1", the body is
    // {"deviceId":"a1","thirdId":null,"thirdName":null,"thirdIcon":null,"thirdType":0}.
    std::optional<std::string> deviceId;
    std::optional<std::string> thirdId;  ///< The social account, all empty for a guest.
    std::optional<std::string> thirdName;
    std::optional<std::string> thirdIcon;
    int thirdType = 0;

    void Keys(auto& key) {
        key("deviceId", deviceId)("thirdId", thirdId)("thirdName", thirdName)("thirdIcon", thirdIcon);
        key("thirdType", thirdType);
    }
};

struct BuySkinRequest {
    int playerId = 0;
    int skinId = 0;
    // Takes the values in `GetType`, such as 3 for `kBought`.
    int getType = 0;
    int money = 0;

    void Keys(auto& key) { key("playerId", playerId)("skinId", skinId)("getType", getType)("money", money); }
};

struct BuySmearRequest {
    int playerId = 0;
    int smearId = 0;
    // Stands before `getType` here but after it in `BuySkinRequest`. Both are ints, so a
    // positional initialiser copied from one to the other compiles with the values swapped.
    int money = 0;
    int getType = 0;

    void Keys(auto& key) { key("playerId", playerId)("smearId", smearId)("money", money)("getType", getType); }
};

struct ChangeNameRequest {
    int playerId = 0;
    std::optional<std::string> name;

    void Keys(auto& key) { key("playerId", playerId)("name", name); }
};

struct ChangeIconRequest {
    int playerId = 0;
    std::optional<std::string> icon;

    void Keys(auto& key) { key("playerId", playerId)("icon", icon); }
};

struct ChangeHpRequest {
    int playerId = 0;
    int hp = 0;  ///< To spend.

    void Keys(auto& key) { key("playerId", playerId)("hp", hp); }
};

struct ChangeSkinRequest {
    int playerId = 0;
    int currentEntityID = 0;

    void Keys(auto& key) { key("playerId", playerId)("currentEntityID", currentEntityID); }
};

struct ChangeSmearRequest {
    int playerId = 0;
    int currentSmearID = 0;

    void Keys(auto& key) { key("playerId", playerId)("currentSmearID", currentSmearID); }
};

struct GoldResurrectionRequest {
    int playerId = 0;
    int gold = 0;  ///< To pay.

    void Keys(auto& key) { key("playerId", playerId)("gold", gold); }
};

struct StarRewardsRequest {
    int playerId = 0;
    int rewardId = 0;
    int condition = 0;
    int type = 0;
    int count = 0;

    void Keys(auto& key) {
        key("playerId", playerId)("rewardId", rewardId)("condition", condition)("type", type)("count", count);
    }
};

struct SettlementRequest {
    int playerId = 0;
    int stars = 0;
    int level = 0;
    // Goes out as a quoted text, not as a JSON list.
    std::optional<std::string> condition;  ///< The three star flags, as "[1,0,1]".
    std::optional<std::string> times;      ///< The play time.

    void Keys(auto& key) {
        key("playerId", playerId)("stars", stars)("level", level)("condition", condition)("times", times);
    }
};

struct AdUpdateRequest {
    int playerId = 0;

    void Keys(auto& key) { key("playerId", playerId); }
};

struct UpdateGoldRequest {
    int playerId = 0;
    // The same key in `GoldResurrectionRequest` is an amount to pay.
    int gold = 0;  ///< To add.

    void Keys(auto& key) { key("playerId", playerId)("gold", gold); }
};
