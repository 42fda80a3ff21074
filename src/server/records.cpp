/*
 * Turns accounts, the board and the catalog's table versions into the JSON that the client reads,
 * and changes none of them. SkinRecords and TrailRecords both go through HoldingRecords, which
 * builds its entries with HoldingRecord, and AccountRecord embeds the two lists. LevelRecords and
 * ClaimRecords ignore the time they are given; they take it so that all the player's lists have
 * one signature, which the routes need for their template.
 */
#include "server/records.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

namespace server {
namespace {

// Always in UTC, whatever the machine's time zone: the epoch reads "1970-01-01 00:00:00".
std::string TimeText(Time time) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}

Json HoldingRecords(const Account& account, LookKind kind, Time now) {
    Json list = Json::array();
    for (const auto& [id, holding] : account.WardrobeOf(kind).holdings) {
        list.push_back(HoldingRecord(account, kind, id, now));
    }
    return list;
}

}  // namespace

const char* IdKey(LookKind kind) {
    return kind == LookKind::Skin ? "skinId" : "smearId";
}

std::string ConditionText(const StarFlags& stars) {
    // Without the "d" the flags would be printed as true and false.
    return fmt::format("[{:d}]", fmt::join(stars, ","));
}

// The account should have been caught up to the same `now`, as the routes do, because the time to
// the next stamina and the rest of each loan are counted from it. "stars" and "total_stars" carry
// the same sum, and "is_register" turns 1 once a social account is linked.
Json AccountRecord(const Account& account, Time now) {
    return {{"id", account.id},
            {"name", account.name},
            {"third_id", account.socialId},
            {"status", 0},
            {"currentEntityID", account.skins.equipped},
            {"currentSmearID", account.trails.equipped},
            {"stars", account.Stars()},
            {"total_stars", account.Stars()},
            {"gold", account.gold},
            {"hp", account.stamina},
            {"max_level", account.MaxLevel()},
            {"current_level", account.lastLevel},
            {"hp_time", account.UntilNextStamina(now).count()},
            {"icon", account.icon},
            {"deviceid", account.deviceId},
            {"is_register", account.socialId.empty() ? 0 : 1},
            {"level_history_rank", 0},
            {"characterList", SkinRecords(account, now)},
            {"total_skins", account.skins.holdings.size()},
            {"smearsList", TrailRecords(account, now)},
            {"total_smears", account.trails.holdings.size()}};
}

// The player must hold the look: `at` throws otherwise. A purchase or loan is therefore entered in
// the account before its record is made.
Json HoldingRecord(const Account& account, LookKind kind, int lookId, Time now) {
    const Holding& holding = account.WardrobeOf(kind).holdings.at(lookId);
    // Whether there is a loan end decides between lent and owned. An owned look has none, so
    // value_or(now) makes its "rest_time" the text "0".
    return {{"playerId", account.id},
            {IdKey(kind), lookId},
            {"create_time", TimeText(holding.since)},
            {"getType", holding.loanEnd ? GetType::Lent : GetType::Owned},
            {"rest_time", std::to_string((holding.loanEnd.value_or(now) - now).count())}};
}

Json SkinRecords(const Account& account, Time now) {
    return HoldingRecords(account, LookKind::Skin, now);
}

Json TrailRecords(const Account& account, Time now) {
    return HoldingRecords(account, LookKind::Trail, now);
}

Json LevelRecords(const Account& account, Time) {
    Json list = Json::array();
    for (const auto& [level, record] : account.levels) {
        // A level without a best time is sent with a "best_time" of "0".
        list.push_back({{"level", level},
                        {"stars", Count(record.stars)},
                        {"condition", ConditionText(record.stars)},
                        {"playerId", account.id},
                        {"update_time", TimeText(record.updated)},
                        {"best_time", fmt::to_string(record.bestSeconds.value_or(0))},
                        {"fail_count", record.losses}});
    }
    return list;
}

Json ClaimRecords(const Account& account, Time) {
    Json list = Json::array();
    for (const int chest : account.claimedChests) list.push_back({{"rewardId", chest}, {"playerId", account.id}});
    return list;
}

Json BoardRecord(const std::vector<BoardEntry>& board) {
    Json list = Json::array();
    for (const BoardEntry& entry : board) {
        // "id" is the rank: the list's size before the entry is added, plus one, so the first gets
        // 1. This relies on the board coming in sorted.
        list.push_back({{"id", list.size() + 1},
                        {"playerId", entry.playerId},
                        {"scores", entry.stars},
                        {"icon", entry.icon},
                        {"name", entry.name}});
    }
    // "rest_time" is the fixed refresh interval, not a countdown to a certain moment.
    return {{"rest_time", rules::kBoardRefresh.count()}, {"ranklist", std::move(list)}};
}

Json VersionRecord(const Catalog& catalog) {
    // `at` makes a table that the catalog lacks an error instead of an empty version.
    const auto version = [&](const char* table) { return catalog.Tables().at(table).version; };
    return {{"gameVersion", catalog.GameVersion()},
            {"strConfig", version("StrConfig")},
            {"clearanceConfig", version("ClearanceConfig")},
            {"characterConfig", version("CharacterConfig")},
            {"guiConfig", ""},
            {"levelConfig", version("LevelConfig")},
            {"sceneConfig", version("SceneConfig")},
            {"googleId", ""},
            {"isLogInfo", 1},
            {"systemConfig", version("SystemConfig")},
            {"rewardConfig", version("RewardConfig")},
            {"guideConfig", version("GuideConfig")},
            {"iosId", ""}};
}

}  // namespace server
