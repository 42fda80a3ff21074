/*
 * Tests the accounts of the game server through its HTTP calls: login and profile, stamina, levels
 * and stars, purchases and loans, chests and the ranking. The fixture starts a server on its own
 * database, and its clock moves only when a test passes time or restarts the server with a delay,
 * so times and countdowns can be compared exactly. A test sends requests in the order a player
 * would and then reads the account back, since that is where the effects of the earlier calls add
 * up. The last test stands apart from the fixture, because it needs the tables that the game
 * itself uses.
 */
#include <algorithm>

#include <fmt/format.h>

#include "server/database.h"
#include "server/server_fixture.h"

namespace {

using Accounts = ServerTest;

TEST_F(Accounts, ALifeFromTheFirstLoginToTheNextDay) {
    EXPECT_EQ(Login(), R"({
        "id":1, "name":"", "third_id":"", "status":0, "currentEntityID":6, "currentSmearID":6, "stars":0,
        "total_stars":0, "gold":500, "hp":30, "max_level":0, "current_level":0, "hp_time":0, "icon":"",
        "deviceid":"phone", "is_register":0, "level_history_rank":0, "total_skins":1, "total_smears":1,
        "characterList":[{"playerId":1, "skinId":6, "create_time":"2023-11-14 22:13:20", "getType":3, "rest_time":"0"}],
        "smearsList":[{"playerId":1, "smearId":6, "create_time":"2023-11-14 22:13:20", "getType":3, "rest_time":"0"}]
    })"_json);
    EXPECT_EQ(Get("/player/level/?playerId=1"), Json::array());
    EXPECT_EQ(Get("/reward/get/?playerId=1"), Json::array());

    // The hp in a request is the amount to spend, not the new value. 30 - 1 gives 29, and the next
    // point is due in 120 s.
    EXPECT_THAT(Do("/player/update", R"({"playerId":1,"hp":1})"), Has(R"({"hp":29, "hp_time":120})"));
    Do("/player/gold_resurrection", R"({"playerId":1,"gold":1})");
    Do("/player/settle", R"({"playerId":1,"stars":3,"level":1,"condition":"[1,1,1]","times":"12.5"})");
    Do("/reward/gain_reward", R"({"playerId":1,"rewardId":1,"condition":0,"type":1,"count":99999})");
    // The amounts in the requests have no say. The revive costs 20 although 1 was sent, and chest
    // 1 pays 250 although 99999 was sent: 500 - 20 + 250 = 730.
    EXPECT_THAT(Account(), Has(R"({"gold":730, "stars":3, "total_stars":3, "max_level":1})"));

    Do("/skin/buy", R"({"playerId":1,"skinId":1,"getType":3,"money":1})");
    Do("/player/buy_smear", R"({"playerId":1,"smearId":1,"money":100,"getType":3})");
    Do("/player/update", R"({"playerId":1,"currentEntityID":1})");
    Do("/player/update", R"({"playerId":1,"currentSmearID":1})");
    Do("/player/update", R"({"playerId":1,"name":"Bo'); DROP TABLE a;"})");
    Do("/player/update", R"({"playerId":1,"icon":"http://127.0.0.1/bo.png"})");
    // This call adds to the gold instead of replacing it. The skin took 200 and the trail 100 of
    // the 730, which leaves 430, and 5000 more make 5430.
    EXPECT_THAT(Do("/player/update_player", R"({"playerId":1,"gold":5000})"), Has(R"({"gold":5430})"));

    // A restart keeps nothing but the database, so all that the next logins return must have been
    // stored. A device not seen before gets an account of its own.
    Restart(24h);
    EXPECT_THAT(Login("tablet"), Has(R"({"id":2, "gold":500, "stars":0, "total_skins":1})"));
    // The quote and the semicolon in the name have to come back as they were sent, as text and not
    // as a part of an SQL statement.
    EXPECT_THAT(Login(), Has(R"({"id":1, "name":"Bo'); DROP TABLE a;", "icon":"http://127.0.0.1/bo.png", "gold":5430,
        "hp":30, "stars":3, "currentEntityID":1, "currentSmearID":1, "total_skins":2, "total_smears":2})"));
    EXPECT_EQ(Get("/reward/get/?playerId=1"), R"([{"rewardId":1, "playerId":1}])"_json);
    // The separate lists must agree with those inside the account.
    EXPECT_EQ(Get("/skin/get/?playerId=1"), Account()["characterList"]);
    EXPECT_EQ(Get("/player/smear/?playerId=1"), Account()["smearsList"]);
}

TEST_F(Accounts, OnlyASocialLoginChangesTheProfile) {
    Login();
    // Without a social id the name and the icon that come along are ignored. With one, as below,
    // they are taken over, and a later login with the device alone does not clear them.
    EXPECT_THAT(Do("/player/login", R"({"deviceId":"phone","thirdId":null,"thirdName":"游客 1","thirdIcon":"a"})"),
                Has(R"({"name":"", "icon":""})"));
    Do("/player/login", R"({"deviceId":"phone","thirdId":"77","thirdName":"Ada","thirdIcon":"b","thirdType":0})");
    EXPECT_THAT(Login(), Has(R"({"id":1, "third_id":"77", "name":"Ada", "icon":"b"})"));
}

// Earlier versions of the server named each guest "Guest" and its id, in English whatever the player's language.
TEST_F(Accounts, AGuestNamedByAnEarlierServerLosesThatNameAndKeepsAChosenOne) {
    Login();
    Login("tablet");
    Do("/player/update", R"({"playerId":2,"name":"Guest 7"})");
    // The old server is shut down before its file is edited, so that the next one finds the name
    // when it starts.
    gameServer.reset();
    server::Database(database).Run("UPDATE account SET name = 'Guest 1' WHERE id = 1");
    Restart();
    EXPECT_EQ(Account()["name"], "");
    // Account 2 is called "Guest 7", which does not match its own id, so it counts as a chosen
    // name and stays.
    EXPECT_EQ(Get("/player/get/?playerId=2")["name"], "Guest 7");
}

TEST_F(Accounts, StaminaRefillsEveryTwoMinutesAlsoWhileTheServerIsOff) {
    Login();
    Pass(1000s);  // Time spent full earns nothing.
    // The two minutes start with the spending that takes the stamina below full, so the whole 120
    // s are still to go.
    EXPECT_THAT(Do("/player/update", R"({"playerId":1,"hp":29})"), Has(R"({"hp":1, "hp_time":120})"));
    Pass(119s);
    // Spending again does not restart the count: after 119 s, 1 s remains for the next point.
    EXPECT_THAT(Do("/player/update", R"({"playerId":1,"hp":1})"), Has(R"({"hp":0, "hp_time":1})"));
    EXPECT_NE(Code("/player/update", R"({"playerId":1,"hp":1})"), 1);
    Pass(1s);
    EXPECT_THAT(Account(), Has(R"({"hp":1, "hp_time":120})"));
    Restart(10min + 20s);
    // 620 s are five points and 20 s towards the sixth, so 1 becomes 6 with 100 s to go.
    EXPECT_THAT(Account(), Has(R"({"hp":6, "hp_time":100})"));

    EXPECT_EQ(Do("/adv/hp", R"({"playerId":1})"), R"({"hp":16})"_json);
    Pass(10h);
    // The refill stops at 30, and a time of 0 says that nothing is on its way.
    EXPECT_THAT(Account(), Has(R"({"hp":30, "hp_time":0})"));
    Do("/adv/hp", R"({"playerId":1})");
    Pass(1h);
    // An ad adds 10 even on top of a full 30. The hour that follows neither adds to the 40 nor
    // cuts it back to 30, and after spending 1 there is still no countdown, since 39 is above the
    // limit.
    EXPECT_THAT(Do("/player/update", R"({"playerId":1,"hp":1})"), Has(R"({"hp":39, "hp_time":0})"));
}

TEST_F(Accounts, AClockThatIsSetBackNeitherTakesStaminaNorStallsIt) {
    Login();
    Do("/player/update", R"({"playerId":1,"hp":5})");
    Pass(-24h);
    // The count starts anew from the earlier time. If it kept the old one, the next point would
    // come only after the clock had made up the whole day.
    EXPECT_THAT(Account(), Has(R"({"hp":25, "hp_time":120})"));
    Pass(120s);
    EXPECT_THAT(Account(), Has(R"({"hp":26})"));
}

TEST_F(Accounts, ALevelKeepsItsStarsItsBestWinAndItsLosses) {
    Login();
    WinAllStars(1);
    WinAllStars(2);
    const auto record = [&] { return Get("/player/level/?playerId=1").back(); };
    EXPECT_EQ(Do("/player/settle", R"({"playerId":1,"stars":0,"level":3,"condition":"[0,0,0]","times":"2.5"})"),
              R"({"is_first":0})"_json);
    // A defeat makes a record too and raises max_level, but it sets no best time; "0" stands for
    // none.
    EXPECT_EQ(record(), R"({"level":3, "stars":0, "condition":"[0,0,0]", "playerId":1,
        "update_time":"2023-11-14 22:13:20", "best_time":"0", "fail_count":1})"_json);
    EXPECT_THAT(Account(), Has(R"({"max_level":3, "stars":6})"));

    // is_first marks the first win, not the first attempt, so the defeat before does not use it
    // up.
    EXPECT_EQ(Do("/player/settle", R"({"playerId":1,"stars":2,"level":3,"condition":"[1,0,1]","times":"35.2"})"),
              R"({"is_first":1})"_json);
    EXPECT_EQ(Do("/player/settle", R"({"playerId":1,"stars":2,"level":3,"condition":"[1,1,0]","times":"9.75"})"),
              R"({"is_first":0})"_json);
    Do("/player/settle", R"({"playerId":1,"stars":1,"level":3,"condition":"[1,0,0]","times":"100"})");
    Do("/player/settle", R"({"playerId":1,"stars":0,"level":3,"condition":"[0,0,0]","times":"1"})");
    WinAllStars(1);
    // Stars add up over the wins: [1,0,1] and [1,1,0] make [1,1,1], although no single win had all
    // three. The best time is the shortest of the wins 35.2, 9.75 and 100; the 1 of the defeat
    // does not count.
    EXPECT_THAT(record(), Has(R"({"level":3, "stars":3, "condition":"[1,1,1]", "best_time":"9.75", "fail_count":2})"));
    // The last level played was 1, while max_level stays at 3. Three levels with three stars each
    // make 9.
    EXPECT_THAT(Account(), Has(R"({"max_level":3, "current_level":1, "stars":9})"));
}

TEST_F(Accounts, OnlyALevelThatTheLevelSelectOpensIsSettled) {
    Login();
    const auto settle = [&](int level, const std::string& condition) {
        // Counted from the condition, so the two always agree and a refusal can only be about the
        // level.
        const auto stars = std::ranges::count(condition, '1');
        return Code("/player/settle",
                    fmt::format(R"({{"playerId":1,"stars":{},"level":{},"condition":"{}","times":"9"}})", stars, level,
                                condition));
    };
    const Json fresh = Account();
    EXPECT_EQ(settle(3, "[1,1,1]"), 4);
    EXPECT_EQ(settle(4, "[0,0,0]"), 4);
    // A refused settlement must leave the whole account as it was, max_level included.
    EXPECT_EQ(Account(), fresh);
    EXPECT_EQ(Get("/player/level/?playerId=1"), Json::array());
    EXPECT_EQ(Code("/reward/gain_reward", R"({"playerId":1,"rewardId":3})"), 4);

    // Level 1, any level up to the highest played, and the one after it once that is won.
    const struct {
        int level;
        std::string condition;
        int code;
        // The value expected after the step; a refused one leaves it as it was. Losing level 1
        // raises it to 1 but does not open level 2, which the win two steps later does. Losing
        // level 2 then raises it to 2, and level 3 stays shut until 2 is won.
        int maxLevel;
    } steps[] = {
        {2, "[1,0,0]", 4, 0}, {1, "[0,0,0]", 1, 1}, {2, "[0,0,0]", 4, 1}, {1, "[1,0,0]", 1, 1},
        {2, "[0,0,0]", 1, 2}, {3, "[1,0,0]", 4, 2}, {1, "[1,1,1]", 1, 2}, {2, "[1,0,1]", 1, 2},
        {4, "[1,1,1]", 4, 2}, {3, "[1,1,0]", 1, 3}, {4, "[0,0,0]", 1, 4}, {2, "[1,1,1]", 1, 4},
    };
    for (const auto& [level, condition, code, maxLevel] : steps) {
        EXPECT_EQ(settle(level, condition), code) << level << " " << condition;
        EXPECT_EQ(Account()["max_level"], maxLevel) << level << " " << condition;
    }
    // Levels 1 and 2 have 3 stars each, level 3 has 2 and the lost level 4 has none, which makes
    // 8. Settling brings stars but no gold.
    EXPECT_THAT(Account(), Has(R"({"stars":8, "gold":500})"));
    EXPECT_EQ(Code("/reward/gain_reward", R"({"playerId":1,"rewardId":3})"), 1);
}

TEST_F(Accounts, PurchasesCostTheTablesPriceDownToTheLastCoin) {
    Login();
    // Code 68 stands for too little gold: skin 2 costs more than the 500 of a new account,
    // whatever the request offers.
    EXPECT_EQ(Code("/skin/buy", R"({"playerId":1,"skinId":2,"getType":3,"money":1})"), 68);
    for (const int skin : {3, 4, 5, 6}) {
        for (const int getType : {3, 4}) {
            const std::string body = fmt::format(R"({{"playerId":1,"skinId":{},"getType":{}}})", skin, getType);
            // Code 41 is for what can't be had this way. These skins can be neither bought (3) nor
            // borrowed (4), and number 6 is owned from the start.
            EXPECT_EQ(Code("/skin/buy", body), 41) << body;
        }
    }
    // Fifteen revives at 20 cost 300 and leave exactly the 200 that skin 1 costs, so a purchase
    // that takes the last coin must go through.
    for (int revive = 0; revive < 15; ++revive) Do("/player/gold_resurrection", R"({"playerId":1,"gold":20})");
    Do("/skin/buy", R"({"playerId":1,"skinId":1,"getType":3,"money":200})");
    EXPECT_THAT(Account(), Has(R"({"gold":0, "total_skins":2, "total_smears":1, "currentEntityID":6})"));
    // With no gold left both reasons would apply. Ownership is checked first, so the code is 41
    // and not 68.
    EXPECT_EQ(Code("/skin/buy", R"({"playerId":1,"skinId":1,"getType":3,"money":200})"), 41);
    EXPECT_EQ(Code("/player/buy_smear", R"({"playerId":1,"smearId":1,"money":0,"getType":3})"), 68);
    EXPECT_EQ(Code("/player/gold_resurrection", R"({"playerId":1,"gold":0})"), 68);
}

TEST_F(Accounts, ALoanEndsAfterAnHourUnlessTheItemIsBought) {
    Login();
    // A getType of 4 asks for a loan. It costs nothing, as the unchanged 500 gold below shows.
    Do("/skin/buy", R"({"playerId":1,"skinId":2,"getType":4,"money":1})");
    Do("/player/buy_smear", R"({"playerId":1,"smearId":1,"money":1,"getType":4})");
    Do("/player/update", R"({"playerId":1,"currentEntityID":2})");
    Do("/player/update", R"({"playerId":1,"currentSmearID":1})");

    Restart(1h - 1s);
    EXPECT_THAT(Account(), Has(R"({"gold":500, "currentEntityID":2})"));
    EXPECT_THAT(Account()["characterList"][0], Has(R"({"skinId":2, "getType":4, "rest_time":"1"})"));
    // While a loan runs, the same skin can't be borrowed again, so the hour can't be stretched.
    EXPECT_EQ(Code("/skin/buy", R"({"playerId":1,"skinId":2,"getType":4,"money":1})"), 41);
    // Bought with one second of its loan left, the trail has to become a lasting possession and
    // stay equipped.
    Do("/player/buy_smear", R"({"playerId":1,"smearId":1,"money":100,"getType":3})");

    Pass(1s);
    // The loan is over at exactly one hour, not one second later. The borrowed skin can't be put
    // on any more, and the account falls back to number 6.
    EXPECT_NE(Code("/player/update", R"({"playerId":1,"currentEntityID":2})"), 1);
    EXPECT_THAT(Account(), Has(R"({"currentEntityID":6, "total_skins":1, "currentSmearID":1, "total_smears":2})"));
    // Once the loan has run out, the skin may be borrowed again.
    Do("/skin/buy", R"({"playerId":1,"skinId":2,"getType":4,"money":1})");
}

TEST_F(Accounts, AChestCountsOnlyItsOwnThemesStarsAndPaysOnce) {
    Login();
    const auto claim = [&](int chest) {
        return Code("/reward/gain_reward", fmt::format(R"({{"playerId":1,"rewardId":{}}})", chest)) == 1;
    };
    for (const int level : {1, 2}) {
        Do("/player/settle",
           fmt::format(R"({{"playerId":1,"stars":1,"level":{},"condition":"[1,0,0]","times":"9"}})", level));
    }
    WinAllStars(3);
    // Levels 1 and 2 give 2 stars and the chest needs 3. The 3 stars of level 3 belong to another
    // theme; if they counted, the claim would pass.
    EXPECT_FALSE(claim(1));
    EXPECT_TRUE(claim(3));
    EXPECT_FALSE(claim(3));
    WinAllStars(2);
    // Levels 1 and 2 now hold 1 + 3 = 4 stars, which is too few for this chest. Only the full 6
    // open it below.
    EXPECT_FALSE(claim(2));
    WinAllStars(1);
    EXPECT_TRUE(claim(2));
    // Two hours are longer than a loan lasts, so skin 5 can only be put on if a chest gave it for
    // good. The two chests together also paid 40 gold.
    Pass(2h);
    EXPECT_THAT(Do("/player/update", R"({"playerId":1,"currentEntityID":5})"), Has(R"({"gold":540})"));
}

// Control characters would be dropped or shown as nothing; those that turn the direction of the text, or break its
// line, would disorder what is shown beside the name on the board.
TEST_F(Accounts, ANameHasOneToTwentyCharactersAndNoneThatControlsOrBreaksTheText) {
    Login();
    // The length counts characters and not bytes: twenty Chinese ones take 60 bytes and pass. Many
    // of the refused ones are the first or the last of a forbidden range, as 202a and 202e are,
    // and the first case holds neighbours such as 200d and 202f that must stay allowed.
    const std::pair<std::string, int> cases[] = {
        {R"("a\u200db\u202fc\ufffdd\ud83d\ude00")", 1},
        {R"("一二三四五六七八九十一二三四五六七八九十")", 1},
        {R"("12345678901234567890")", 1},
        {R"("123456789012345678901")", 39},
        {R"("")", 39},
        {R"(" \t\u3000")", 39},
        {"null", 39},
        {R"("a\u0000b")", 39},
        {R"("a\tb")", 39},
        {R"("a\u001bb")", 39},
        {R"("a\u007fb")", 39},
        {R"("a\u0085b")", 39},
        {R"("a\u200eb")", 39},
        {R"("a\u200fb")", 39},
        {R"("a\u202ab")", 39},
        {R"("a\u202eb")", 39},
        {R"("a\u2066b")", 39},
        {R"("a\u2069b")", 39},
        {R"("a\u2028b")", 39},
        {R"("a\u2029b")", 39},
        {R"("\ufeffab")", 39},
        {R"("a\ufffeb")", 39},
        {R"("a\uffffb")", 39},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(Code("/player/update", R"({"playerId":1,"name":)" + name + "}"), code) << name;
    }
    // The last name accepted in the table, so none of the refused ones after it was stored.
    EXPECT_EQ(Account()["name"], "12345678901234567890");

    for (const char* name : {R"(a\u0000b)", R"(a\u202eb)", R"(a\uffffb)"}) {
        // A login with such a name still succeeds and links the social id; it only leaves the old
        // name in place.
        Do("/player/login",
           fmt::format(R"({{"deviceId":"phone","thirdId":"77","thirdName":"{}","thirdIcon":""}})", name));
        EXPECT_EQ(Account()["name"], "12345678901234567890") << name;
    }
}

// A device's id has 32 characters. Far longer ids are refused like any field that cannot be read, so that they make
// no account and are never sent back.
TEST_F(Accounts, ADeviceOrSocialIdHasAtMost128Bytes) {
    Login();
    const std::string longest(128, 's');
    const struct {
        std::string deviceId, socialId;
        int code;
    } cases[] = {
        {std::string(128, 'd'), "", 1},       {std::string(129, 'd'), "", 2}, {std::string(10'000, 'd'), "", 2},
        {std::string(1'000'000, 'd'), "", 2}, {"phone", longest, 1},          {"phone", longest + "s", 2},
    };
    for (const auto& [deviceId, socialId, code] : cases) {
        const Json login = {{"deviceId", deviceId}, {"thirdId", socialId}, {"thirdName", ""}, {"thirdIcon", ""}};
        EXPECT_EQ(Code("/player/login", login.dump()), code) << deviceId.size() << " " << socialId.size();
    }
    // One account is the phone's and one belongs to the id of exactly 128 bytes; the three longer
    // device ids made none.
    EXPECT_EQ(Get("/rank/get")["ranklist"].size(), 2u);
    EXPECT_EQ(Account()["third_id"], longest);
}

TEST_F(Accounts, APictureIsKeptUpToTwoKilobytesAndAProfileOnlyGivesWhatAnUpdateWould) {
    Login();
    // The address in front has 17 bytes, so the whole is exactly 2048 long and one more letter is
    // too many.
    const std::string longest = "http://127.0.0.1/" + std::string(2048 - 17, 'a');
    const std::string huge(400'000, 'b');  // Twice, that is most of a body.
    Do("/player/update", Json{{"playerId", 1}, {"icon", longest}}.dump());
    EXPECT_EQ(Code("/player/update", Json{{"playerId", 1}, {"icon", longest + "a"}}.dump()), 2);
    EXPECT_EQ(Code("/player/update", Json{{"playerId", 1}, {"name", huge}}.dump()), 39);
    // Both fields are far too long, but a login must not fail because of them. It takes the social
    // id and keeps the name and the icon as they were.
    Do("/player/login",
       Json{{"deviceId", "phone"}, {"thirdId", "77"}, {"thirdName", huge}, {"thirdIcon", huge}}.dump());
    EXPECT_THAT(Account(), Has(Json{{"third_id", "77"}, {"name", ""}, {"icon", longest}}.dump()));
    EXPECT_EQ(Get("/rank/get")["ranklist"][0]["icon"], longest);
}

TEST_F(Accounts, TheBoardHoldsTheTopFiftyByStarsThenByAge) {
    for (int player = 1; player <= 52; ++player) Login(std::to_string(player));
    // The first number is the level and the second the player, so player 7 gets 3 stars and player
    // 52 gets 6.
    WinAllStars(1, 7);
    WinAllStars(1, 52);
    WinAllStars(2, 52);

    const Json board = Get("/rank/get");
    EXPECT_GT(board["rest_time"], 0);
    ASSERT_EQ(board["ranklist"].size(), 50u);
    // The id in a row is the rank; the account is in playerId.
    EXPECT_EQ(board["ranklist"][0], R"({"id":1, "playerId":52, "scores":6, "icon":"", "name":""})"_json);
    EXPECT_THAT(board["ranklist"][1], Has(R"({"playerId":7, "scores":3})"));
    // After 52 and 7 come the accounts without stars, the oldest first: 1 to 6 and then 8 to 49
    // fill the other 48 places, so 50 and 51 drop out.
    EXPECT_THAT(board["ranklist"][49], Has(R"({"playerId":49, "scores":0})"));
}

}  // namespace

// With the game's own tables, where level 1's second star asks for 10 s and its third for no revive.
TEST(Settlements, AStarThatTheTimeContradictsIsRefusedLikeALockedLevelAndLeavesNoTrace) {
    // Declared first and so removed last, when the server no longer has its database open in it.
    const TempFolder folder;
    const std::filesystem::path assets = ProgramFolder() / "assets";
    const server::GameServer gameServer({.database = folder.Path() / "game.db", .assets = assets});
    const ApiClient client(gameServer.Port(), assets);
    const auto reply = [&](const std::string& path, const std::string& body) {
        return Json::parse(client.Post(path, body).body);
    };
    const auto settle = [&](const std::string& condition, const std::string& times) {
        const auto stars = std::ranges::count(condition, '1');
        return reply("/player/settle",
                     fmt::format(R"({{"playerId":1,"stars":{},"level":1,"condition":"{}","times":"{}"}})", stars,
                                 condition, times))["code"];
    };
    const auto account = [&] { return Json::parse(client.Get("/player/get/?playerId=1").body)["data"]; };
    const auto levels = [&] { return Json::parse(client.Get("/player/level/?playerId=1").body)["data"]; };
    reply("/player/login", R"({"deviceId":"phone"})");
    const Json fresh = account();

    // The second star needs at most 10 s, so 10.01 already contradicts it. A time has to be above
    // zero in a defeat as well, and "-0" counts as zero.
    const std::pair<std::string, std::string> refused[] = {
        {"[1,1,0]", "99999"}, {"[1,1,1]", "10.01"}, {"[1,0,0]", "0"},  {"[1,0,0]", "-0"},
        {"[1,0,0]", "-5"},    {"[0,0,0]", "0"},     {"[1,1,0]", "-0"},
    };
    for (const auto& [condition, times] : refused) EXPECT_EQ(settle(condition, times), 4) << condition << " " << times;
    EXPECT_EQ(account(), fresh);
    EXPECT_EQ(levels(), Json::array());

    // The revive limit is the client's to tell.
    EXPECT_EQ(settle("[1,0,1]", "99999"), 1);
    // Exactly 10 s still earns the second star. With the win before it that makes all three, and
    // 10 replaces 99999 as the best time.
    EXPECT_EQ(settle("[1,1,0]", "10"), 1);
    EXPECT_THAT(levels()[0], Has(R"({"level":1, "stars":3, "condition":"[1,1,1]", "best_time":"10"})"));
}
