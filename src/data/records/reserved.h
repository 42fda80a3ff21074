/*
 * Lays out payloads for abilities, achievements, gifts, missions and props, plus a few single
 * ones. Reply payloads are wrapped in `Envelope` by the aliases, as one record, a list, a text or
 * a bare int. Request structs are flat, so `JsonWriter` can write them, while replies that hold
 * lists or records can only be read. A value that does not convert makes `ReadJson` give up the
 * whole reply, not just the field.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/replies.h"

// The records of server features for which the game has no call.

// Abilities.

struct AbilityData {
    int bewrite = 0;
    int id = 0;
    // An int here, though `name` is a text in the achievement and prop records. "5" would convert,
    // but a word would make the whole reply unreadable.
    int name = 0;
    int showtype = 0;
    int type = 0;

    void Keys(auto& key) { key("bewrite", bewrite)("id", id)("name", name)("showtype", showtype)("type", type); }
};

using AbilityReceive = Envelope<std::vector<AbilityData>>;

// Achievements.

struct AchievementReceiveData {
    std::string description;
    std::string icon;
    int id = 0;
    std::string name;
    // Held as a text, yet a number is accepted as well: 1 reads as "1".
    std::string status;
    int target = 0;
    int type = 0;

    void Keys(auto& key) {
        key("description", description)("icon", icon)("id", id)("name", name)("status", status)("target", target);
        // The calls return the reader or writer itself, so a second statement goes on with the
        // same object.
        key("type", type);
    }
};

struct AchievementReceiveInfo {
    // Unset when the key is missing or null, so test it before use. Its `id` belongs to the nested
    // record and is separate from the `id` below.
    std::optional<AchievementReceiveData> achievement;
    int id = 0;
    int playerId = 0;

    void Keys(auto& key) { key("achievement", achievement)("id", id)("playerId", playerId); }
};

using AchievementReceive = Envelope<std::vector<AchievementReceiveInfo>>;

// Daily gifts.

struct GiftReceiveData {
    int id = 0;
    int playerId = 0;
    std::string sign_time;
    int day = 0;

    void Keys(auto& key) { key("id", id)("playerId", playerId)("sign_time", sign_time)("day", day); }
};

struct GiftReceiveInfo {
    // A flag kept as an int: 1 and "1" are read, but a JSON true is refused, since `AsNumber`
    // takes only numbers and numeric texts.
    int is_new = 0;
    // Stays empty when the list is null or missing. One element that cannot be read fails the
    // whole reply.
    std::vector<GiftReceiveData> signlist;

    void Keys(auto& key) { key("is_new", is_new)("signlist", signlist); }
};

// Five ints in a row give a positional initialiser no type check, so keep the order of the fields
// or name them.
struct GiftRequest {
    int playerId = 0;
    int day = 0;
    int rewCount = 0;
    int rewId = 0;
    int rewType = 0;

    void Keys(auto& key) {
        key("playerId", playerId)("day", day)("rewCount", rewCount)("rewId", rewId)("rewType", rewType);
    }
};

using GiftReceive = Envelope<GiftReceiveInfo>;

// Missions.

struct MissionListReceiveData {
    int id = 0;
    int remark = 0;
    int type = 0;
    int target = 0;
    int rewType = 0;
    int rewCount = 0;
    std::string notes;

    void Keys(auto& key) {
        key("id", id)("remark", remark)("type", type)("target", target)("rewType", rewType)("rewCount", rewCount);
        key("notes", notes);
    }
};

struct MissionListReceiveInfo {
    int id = 0;
    int playerId = 0;
    // Like `gainreward` below, an int that does not accept a JSON true or false.
    int complete = 0;
    int gainreward = 0;
    int missionId = 0;
    int progress = 0;
    // May be unset even though `missionId` has a value, because the two keys are read
    // independently.
    std::optional<MissionListReceiveData> mission;

    void Keys(auto& key) {
        key("id", id)("playerId", playerId)("complete", complete)("gainreward", gainreward)("missionId", missionId);
        key("progress", progress)("mission", mission);
    }
};

struct MissionPrizeRequest {
    int playerId = 0;
    // Not the same key as `missionId` in `MissionListReceiveInfo`; names are matched without
    // regard to case, but the letters have to agree.
    int pmissionId = 0;

    void Keys(auto& key) { key("playerId", playerId)("pmissionId", pmissionId); }
};

struct MissionSubmitRequest {
    int playerId = 0;
    int pmissionId = 0;
    int progress = 0;

    void Keys(auto& key) { key("playerId", playerId)("pmissionId", pmissionId)("progress", progress); }
};

using MissionListReceive = Envelope<std::vector<MissionListReceiveInfo>>;
using MissionPrizeReceive = Envelope<std::string>;

// Props.

struct PropReceiveData {
    std::string description;
    int effect = 0;
    std::string icon;
    int id = 0;
    std::string name;
    int spend = 0;
    std::string status;
    int type = 0;
    int uselimit = 0;

    void Keys(auto& key) {
        key("description", description)("effect", effect)("icon", icon)("id", id)("name", name)("spend", spend);
        key("status", status)("type", type)("uselimit", uselimit);
    }
};

// Shared by three replies: `PropReceive` reads a list of these, `PropBuyReceive` and
// `PropUseReceive` a single one. A change to its keys affects all of them.
struct PropReceiveInfo {
    int id = 0;
    int playerId = 0;
    int propId = 0;
    int propCount = 0;

    void Keys(auto& key) { key("id", id)("playerId", playerId)("propId", propId)("propCount", propCount); }
};

struct PropUserRequest {
    int playerId = 0;
    int propId = 0;

    void Keys(auto& key) { key("playerId", playerId)("propId", propId); }
};

struct BuyPropRequest {
    int playerId = 0;
    int propId = 0;
    int cardcount = 0;
    // Lies between two other ints, so the order matters when the request is filled by position.
    int spendType = 0;
    int money = 0;

    void Keys(auto& key) {
        key("playerId", playerId)("propId", propId)("cardcount", cardcount)("spendType", spendType)("money", money);
    }
};

using PropReceive = Envelope<std::vector<PropReceiveInfo>>;
using PropBuyReceive = Envelope<PropReceiveInfo>;
using PropUseReceive = Envelope<PropReceiveInfo>;

// Single records.

struct AdvReceiveData {
    int gold = 0;
    // The spelling is part of the key. `Member` forgives case but not other letters, and a key
    // that is not found leaves the 0 in place without an error.
    int diamand = 0;

    void Keys(auto& key) { key("gold", gold)("diamand", diamand); }
};

struct AddingRequest {
    int playerId = 0;
    int life = 0;
    int coins = 0;
    int scores = 0;
    int answer_count = 0;
    int correct_count = 0;
    int fight_result = 0;

    // Counts that were not set are still written, as 0, so the body has all seven keys every time.
    void Keys(auto& key) {
        key("playerId", playerId)("life", life)("coins", coins)("scores", scores)("answer_count", answer_count);
        key("correct_count", correct_count)("fight_result", fight_result);
    }
};

struct UseRebirthRequest {
    int playerId = 0;
    int cardcount = 0;

    void Keys(auto& key) { key("playerId", playerId)("cardcount", cardcount); }
};

using AdvReceive = Envelope<AdvReceiveData>;
using AngleReceive = Envelope<std::string>;
using PlayerInfoListReceive = Envelope<std::vector<PlayerInfoReceiveData>>;
using RebirthUseReceive = Envelope<int>;
using SkinReceive = Envelope<std::vector<SkinReceiveData>>;
using SmearReceive = Envelope<std::vector<SmearReceiveData>>;
