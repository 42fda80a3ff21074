/*
 * Finds the function that answers a request by its method and path, and holds those functions. The
 * ones that concern a player run inside WithAccount, which loads the account, brings it up to
 * date, hands it over and saves it. Inquiry and Change wrap simpler functions into the Route
 * signature. A Refusal thrown on the way skips the save and ends the call.
 */
#include "server/routes.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/fields.h"
#include "server/refusal.h"
#include "server/rules.h"

namespace server {
namespace {

constexpr std::string_view kPrefix = "/api";

/// Brings the player's account up to date, lets `use` read or change it, and stores the outcome.
template <class Use>
Json WithAccount(const Call& call, int playerId, Use use) {
    // Kept unchanged beside the working copy, so that Save can tell what differs. A GET can write
    // too, when CatchUp alone has changed the account.
    const std::optional<Account> stored = call.store.Load(playerId);
    if (!stored) throw Refusal(Code::BadRequest, fmt::format("unknown player {}", playerId));
    Account account = *stored;
    account.CatchUp(call.now);
    // An exception from `use` leaves before Save, so a change that was half made in `account` is
    // never stored.
    Json data = use(account);
    call.store.Save(account, *stored);
    return data;
}

/// The route of a GET that shows something of the player named in the query.
template <Json (*show)(const Account&, Time)>
Json Inquiry(const Call& call) {
    // `show` is a template argument because a Route is a plain function pointer and could not
    // carry a captured function.
    return WithAccount(call, QueryNumber(call.request, "playerId"),
                       [&](const Account& account) { return show(account, call.now); });
}

/// The route of a POST that changes the player named in the body.
template <Json (*change)(const Call&, const Fields&, Account&)>
Json Change(const Call& call) {
    const Fields fields(call.request.body);
    return WithAccount(call, fields.Number("playerId"),
                       [&](Account& account) { return change(call, fields, account); });
}

// The device's id decides who the player is. An unknown one gets an account first, which
// WithAccount then loads like an old one.
Json Login(const Call& call) {
    const Fields fields(call.request.body);
    const std::string deviceId = fields.Text("deviceId", rules::kMaxIdBytes);
    const std::string socialId = fields.Text("thirdId", rules::kMaxIdBytes);
    const std::string socialName = fields.Text("thirdName");
    const std::string socialIcon = fields.Text("thirdIcon");
    fields.CheckNumbers({"thirdType"});
    if (deviceId.empty()) throw Refusal(Code::BadRequest, "\"deviceId\" is empty");

    std::optional<int> playerId = call.store.FindPlayerId(deviceId);
    if (!playerId) playerId = call.store.CreateAccount(deviceId, call.now);
    return WithAccount(call, *playerId, [&](Account& account) {
        // A login without a social id leaves an existing link as it is.
        if (!socialId.empty()) account.Link(socialId, socialName, socialIcon);
        return AccountRecord(account, call.now);
    });
}

// Applies just the keys that are present, in this order. When a later one is refused, the earlier
// ones are lost with it, as the account is saved only after all have passed.
Json Update(const Call& call, const Fields& fields, Account& account) {
    if (fields.Has("name")) account.Rename(fields.Text("name"));
    if (fields.Has("icon")) account.SetIcon(fields.Text("icon"));
    if (fields.Has("hp")) account.SpendStamina(fields.Number("hp"), call.now);
    if (fields.Has("currentEntityID")) {
        account.Equip(call.catalog.GetLook(LookKind::Skin, fields.Number("currentEntityID")));
    }
    if (fields.Has("currentSmearID")) {
        account.Equip(call.catalog.GetLook(LookKind::Trail, fields.Number("currentSmearID")));
    }
    return AccountRecord(account, call.now);
}

template <LookKind kind>
Json Acquire(const Call& call, const Fields& fields, Account& account) {
    // IdKey gives "skinId" or "smearId", so one function serves both shops.
    const Look& look = call.catalog.GetLook(kind, fields.Number(IdKey(kind)));
    // The client's "money" goes no further than this check; Buy and Borrow get the look from the
    // catalog.
    fields.CheckNumbers({"money"});
    // The number becomes a GetType unchecked, so the default case is what catches everything but 3
    // and 4.
    switch (GetType{fields.Number("getType")}) {
        case GetType::Owned: account.Buy(look, call.now); break;
        case GetType::Lent: account.Borrow(look, call.now); break;
        default: throw Refusal(Code::BadRequest, "\"getType\" must be 3 (buy) or 4 (borrow)");
    }
    return HoldingRecord(account, kind, look.id, call.now);
}

Json Revive(const Call&, const Fields& fields, Account& account) {
    fields.CheckNumbers({"gold"});
    // Charges the server's own price of 20, not the "gold" that the client names.
    account.Pay(rules::kRevivePrice);
    return "";
}

Json GrantGold(const Call& call, const Fields& fields, Account& account) {
    // The client has to name exactly 5000; the amount added is the constant in either case.
    if (fields.Number("gold") != rules::kAdGold) {
        throw Refusal(Code::BadRequest, fmt::format("\"gold\" must be {}", rules::kAdGold));
    }
    account.AddGold(rules::kAdGold);
    return AccountRecord(account, call.now);
}

Json GrantStamina(const Call&, const Fields&, Account& account) {
    account.AddStamina(rules::kAdStamina);
    return {{"hp", account.stamina}};
}

Json Claim(const Call& call, const Fields& fields, Account& account) {
    // These three are not used for the claim itself: the chest is looked up by "rewardId" alone.
    fields.CheckNumbers({"condition", "type", "count"});
    account.Claim(call.catalog.GetChest(fields.Number("rewardId")), call.now);
    return "";
}

Json Settle(const Call& call, const Fields& fields, Account& account) {
    const Level& level = call.catalog.GetLevel(fields.Number("level"));
    const StarFlags stars = fields.Stars("condition");
    // The count must agree with the flags: 1, 0, 1 goes with "stars" 2.
    if (fields.Number("stars") != Count(stars)) throw Refusal(Code::BadRequest, "\"stars\" contradicts \"condition\"");
    const double seconds = fields.Seconds("times");
    // Stands before Settle so that stars the level does not grant for this time never reach the
    // account.
    level.RequireEarned(stars, seconds);
    const bool isFirstWin = account.Settle(level.id, stars, seconds, call.now);
    return {{"is_first", isFirstWin ? 1 : 0}};
}

Json Board(const Call& call) {
    // No player is named here, so no account is loaded or saved.
    return BoardRecord(call.store.Board());
}

/// Keeps the body, which may be any text, under its path.
Json Log(const Call& call) {
    // FindRoute has matched the prefix already, so the path is long enough to cut: "/api/info" is
    // kept under "/info".
    call.store.AddReport(call.request.path.substr(kPrefix.size()), call.request.body, call.now);
    return "";
}

/// Telemetry and crash reports. A key has the same type in every kind of report.
Json Report(const Call& call) {
    const Fields fields(call.request.body);
    // The checks run before Log, so a report that fails one is not stored. One that passes is kept
    // as the raw body, not as the parsed fields.
    fields.CheckTexts(
        {"aid", "clickArea", "type", "fightid", "use_time", "status", "area", "adv_status", "Message", "crash"});
    fields.CheckNumbers({"level", "resurrection", "result"});
    fields.CheckReal("loadtime");
    return Log(call);
}

using Routes = std::map<std::string_view, Route>;

// Paths match exactly, and a closing slash is part of the key: "/player/get/" is found,
// "/player/get" is not.
const Routes kGets = {
    {"/player/get/", Inquiry<AccountRecord>},  {"/player/level/", Inquiry<LevelRecords>},
    {"/player/smear/", Inquiry<TrailRecords>}, {"/skin/get/", Inquiry<SkinRecords>},
    {"/reward/get/", Inquiry<ClaimRecords>},   {"/rank/get", Board},
};

const Routes kPosts = {
    {"/player/login", Login},
    {"/player/update", Change<Update>},
    {"/player/update_player", Change<GrantGold>},
    {"/player/gold_resurrection", Change<Revive>},
    {"/player/settle", Change<Settle>},
    {"/player/buy_smear", Change<Acquire<LookKind::Trail>>},
    {"/skin/buy", Change<Acquire<LookKind::Skin>>},
    {"/reward/gain_reward", Change<Claim>},
    {"/adv/hp", Change<GrantStamina>},
    {"/common/write_home/", Report},
    {"/common/write_play/", Report},
    {"/common/write_time/", Report},
    {"/common/write_level/", Report},
    {"/common/write_adv/", Report},
    {"/common/write_btn/", Report},
    {"/common/write_crash/", Report},
    {"/info", Log},
    {"/error", Log},
};

}  // namespace

Route FindRoute(const Request& request) {
    if (!request.path.starts_with(kPrefix)) return nullptr;
    const Routes& routes = request.isPost ? kPosts : kGets;
    // Every key begins with a slash, so "/apiplayer/login" leaves "player/login" and finds
    // nothing. A path that exists only for the other method gives null as well.
    const auto found = routes.find(std::string_view(request.path).substr(kPrefix.size()));
    return found == routes.end() ? nullptr : found->second;
}

}  // namespace server
