/*
 * Tests what holds for the server's calls in general: what it refuses and how, what it serves,
 * what it stores of reports, and that a failed call has no effect. The tests start from one player
 * who has won level 1, and several take a picture of all stored state, send requests that must
 * fail and compare it with a second picture. Some go past the server and open its database file
 * directly, to read the reports, to fill the table or to make a write fail.
 */
#include "server/database.h"
#include "server/server_fixture.h"

namespace {

using testing::HasSubstr;

class Requests : public ServerTest {
protected:
    // Winning level 1 opens level 2 and earns chest 1, so settlements and claims below can be
    // refused for their own fault alone.
    Requests() {
        Login();
        WinAllStars(1);
    }

    /// All that a request could have changed.
    Json Everything() {
        return {Account(), Get("/player/level/?playerId=1"), Get("/reward/get/?playerId=1"), Get("/rank/get"),
                Reports()};
    }

    std::vector<std::string> Reports() {
        // A second connection to the file that the running server uses, since no call gives the
        // reports back.
        server::Database file(database);
        std::vector<std::string> reports;
        // Sorted by id, the oldest report comes first; the tests that look at the ends of the list
        // rely on it.
        for (auto rows = file.Query("SELECT kind || ' ' || body FROM report ORDER BY id"); rows.Next();) {
            reports.push_back(rows.Text(0));
        }
        return reports;
    }

    static void ExpectRefusal(const ApiClient::Reply& reply, const std::string& reason) {
        // A refusal still travels with HTTP status 200, and only the code in the envelope tells it
        // from a success, which has 1. The status is asserted first because the body of another
        // answer might not parse.
        ASSERT_EQ(reply.status, 200);
        const Json envelope = Json::parse(reply.body);
        EXPECT_GT(envelope["code"], 1);
        EXPECT_THAT(envelope["msg"].get<std::string>(), HasSubstr(reason));
    }
};

TEST_F(Requests, BadOnesAreRefusedWithAReasonAndChangeNothing) {
    // Left open on purpose: the cases add their fields and the closing brace. Level 2 is open to
    // this player, so the level itself gives no reason to refuse.
    const std::string settle = R"({"playerId":1,"level":2,)";
    // The reason must name the fault, so that a case can't pass by being refused for something
    // else. 4294967297 is 2^32 + 1 and would become player 1 if it were cut to 32 bits. The update
    // with a good name and 31 hp must not keep the name, and the login of device "new" must not
    // leave an account behind, which the ranking would show.
    const struct {
        std::string path, body, reason;
    } cases[] = {
        {"/adv/hp", "", "not a JSON object"},
        {"/adv/hp", R"({"playerId":1)", "not a JSON object"},
        {"/adv/hp", "[1]", "not a JSON object"},
        {"/adv/hp", std::string(100'000, '[') + std::string(100'000, ']'), "not a JSON object"},
        {"/adv/hp", R"({"playerId":1})" + std::string(1 << 20, ' '), "over 1 MB"},
        {"/adv/hp", "{}", "playerId"},
        {"/adv/hp", R"({"playerId":"1"})", "playerId"},
        {"/adv/hp", R"({"playerId":1.5})", "playerId"},
        {"/adv/hp", R"({"playerId":4294967297})", "playerId"},
        {"/adv/hp", R"({"playerId":2})", "unknown player 2"},
        {"/player/login", R"({"deviceId":""})", "deviceId"},
        {"/player/login", R"({"deviceId":7})", "deviceId"},
        {"/player/login", R"({"deviceId":"new","thirdType":"x"})", "thirdType"},
        {"/player/update", R"({"playerId":1,"hp":-1})", "hp"},
        {"/player/update", R"({"playerId":1,"name":"Ada","hp":31})", "too little stamina"},
        {"/player/update", R"({"playerId":1,"name":5})", "name"},
        {"/player/update", R"({"playerId":1,"icon":")" + std::string(2049, 'a') + R"("})", "icon"},
        {"/player/update", "{\"playerId\":1,\"name\":\"\xff\"}", "not a JSON object"},
        {"/player/update", R"({"playerId":1,"currentEntityID":1})", "neither owned nor on loan"},
        {"/player/update", R"({"playerId":1,"currentSmearID":2})", "unknown trail 2"},
        {"/player/update_player", R"({"playerId":1,"gold":5001})", "5000"},
        {"/player/gold_resurrection", R"({"playerId":1,"gold":-20})", "gold"},
        {"/skin/buy", R"({"playerId":1,"skinId":9,"getType":3,"money":1})", "unknown skin 9"},
        {"/skin/buy", R"({"playerId":1,"skinId":1,"getType":6,"money":1})", "getType"},
        {"/skin/buy", R"({"playerId":1,"skinId":1,"getType":3,"money":-200})", "money"},
        {"/reward/gain_reward", R"({"playerId":1,"rewardId":4})", "unknown chest 4"},
        {"/reward/gain_reward", R"({"playerId":1,"rewardId":1,"count":-1})", "count"},
        {"/player/settle", R"({"playerId":1,"level":5,"stars":1,"condition":"[1,0,0]","times":"1"})", "level 5"},
        {"/player/settle", R"({"playerId":1,"level":3,"stars":1,"condition":"[1,0,0]","times":"1"})", "level 3"},
        {"/player/settle", settle + R"("stars":3,"condition":"[1,0,0]","times":"1"})", "stars"},
        {"/player/settle", settle + R"("stars":2,"condition":"[0,1,1]","times":"1"})", "condition"},
        {"/player/settle", settle + R"("stars":1,"condition":"[1,0,0]","times":"-1"})", "times"},
        {"/player/settle", settle + R"("stars":1,"condition":"[1,0,0]","times":"nan"})", "times"},
        {"/player/settle", settle + R"("stars":1,"condition":"[1,0,0]","times":"1s"})", "times"},
        {"/common/write_home/", "Start", "not a JSON object"},
        {"/common/write_crash/", R"({"aid":"phone","crash":[]})", "crash"},
        {"/common/write_level/", R"({"aid":"phone","level":1,"loadtime":"slow"})", "loadtime"},
    };
    const Json before = Everything();
    for (const auto& [path, body, reason] : cases) {
        // Cut to 100 characters, as some of the bodies are longer than a megabyte.
        SCOPED_TRACE(path + " " + body.substr(0, 100));
        ExpectRefusal(client->Post(path, body), reason);
    }
    ExpectRefusal(client->Get("/player/get/"), "playerId");
    // Decodes to "1 OR 1", which must be refused as a whole and not read as the number at its
    // start.
    ExpectRefusal(client->Get("/player/level/?playerId=1%20OR%201"), "playerId");
    ExpectRefusal(client->Get("/reward/get/?playerId=0"), "unknown player 0");
    EXPECT_EQ(Everything(), before);
}

TEST_F(Requests, APostNeedsItsSignatureAndItsToken) {
    const std::string body = R"({"playerId":1})";
    // Worked out for this very body and this ts. Whoever changes either has to work them out
    // again.
    const ApiClient::Headers good = {{"signature", "FF2A61E65853C6819F7CB5FDEB0BECE1"},
                                     {"ts", "3.25"},
                                     {"token", "00D57CB3E9320792552DF5ADECCD6D25"}};
    const Json before = Everything();
    for (const std::string path : {"/adv/hp", "/error"}) {
        for (const auto& [header, value] : good) {
            SCOPED_TRACE(path + " " + header);
            // The token depends on ts, so a changed or absent ts is reported as a wrong token.
            const std::string reason = header == "signature" ? "signature" : "token";
            ApiClient::Headers headers = good;
            headers[header] = value + "0";
            ExpectRefusal(client->Post(path, body, headers), reason);
            headers.erase(header);
            ExpectRefusal(client->Post(path, body, headers), reason);
        }
    }
    // The signature covers the body to the byte: one more space, which means nothing in JSON,
    // already breaks it.
    ExpectRefusal(client->Post("/adv/hp", body + " ", good), "signature");
    EXPECT_EQ(Everything(), before);

    client->Post("/adv/hp", body, good);
    // The same headers with the right body do pass, 30 + 10 = 40, so the refusals above came from
    // the changes alone.
    EXPECT_EQ(Account()["hp"], 40);
}

TEST_F(Requests, TheVersionAndTheTenTablesAreServedAndNothingElse) {
    EXPECT_EQ(Get("/res/version"), R"({
        "gameVersion":"12", "strConfig":"StrConfig-1", "clearanceConfig":"ClearanceConfig-1", "guiConfig":"",
        "characterConfig":"CharacterConfig-1", "levelConfig":"LevelConfig-1", "sceneConfig":"SceneConfig-1",
        "systemConfig":"SystemConfig-1", "rewardConfig":"RewardConfig-1", "guideConfig":"GuideConfig-1",
        "isLogInfo":1, "googleId":"", "iosId":""})"_json);
    for (const auto& file : std::filesystem::directory_iterator(assets / "Json")) {
        // A table arrives as one string with the exact text of its file, not as parsed JSON.
        EXPECT_EQ(Get("/res/" + file.path().stem().string()), ReadFile(file));
    }

    // The names served are fixed and not read from the folder, so a further file must stay out of
    // reach even after a restart. It is written only after the loop above, which expects every
    // file there to be served.
    WriteFile(assets / "Json" / "Secret.json", "{}");
    Restart();
    // Besides the new file, these are ways out of the folder, plain and percent-encoded, an empty
    // name, and a path that exists only for POST. The check after the loop does the reverse.
    for (const char* path : {"/res/Secret", "/res/../settings", "/res/%2e%2e%2fsettings", "/res/", "/adv/hp", ""}) {
        EXPECT_EQ(client->Get(path).status, 404) << path;
    }
    EXPECT_EQ(client->Post("/rank/get", "{}").status, 404);
}

TEST_F(Requests, TheNewestTenThousandReportsAndLogLinesAreKept) {
    // Written straight into the table, which spares 9999 requests. The bodies are the numbers from
    // 1 up, so the test can tell which ones were dropped.
    server::Database(database).RunScript(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO report (received, kind, body) SELECT 0, 'old', i FROM n");
    const std::pair<std::string, std::string> sent[] = {
        {"/common/write_home/", R"({"aid":"phone","clickArea":"Start"})"},
        {"/common/write_play/",
         R"({"aid":"phone","level":3,"type":"start","fightid":"13","resurrection":0,"use_time":null,"result":0})"},
        {"/common/write_time/", R"({"aid":"phone","status":"active","loadtime":3.0})"},
        {"/common/write_level/", R"({"aid":"phone","level":3,"loadtime":0.1})"},
        {"/common/write_adv/", R"({"aid":"phone","area":"help ","adv_status":"pullup","Message":null})"},
        {"/common/write_btn/", R"({"aid":"phone","area":"help","type":"show"})"},
        {"/common/write_crash/", R"({"aid":"phone","crash":"oops"})"},
        {"/info", "a log line isn't JSON"},
        {"/error", "连接断开"},
    };
    for (const auto& [path, body] : sent) Do(path, body);

    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 10'000u);
    // 9999 old reports and 9 new ones are 10008, so the oldest 8 have to go and number 9 becomes
    // the first.
    EXPECT_EQ(reports.front(), "old 9");
    auto report = reports.end() - std::size(sent);
    // The path is kept as the kind and the body word for word, also for the two log calls, whose
    // bodies need not be JSON.
    for (const auto& [path, body] : sent) EXPECT_EQ(*report++, path + " " + body);
}

TEST_F(Requests, AReportKeepsAtMostItsFirstFourKilobytes) {
    // Four characters of three bytes each. 4096 is no multiple of 3, as 1365 characters fill 4095
    // bytes, so a cut by bytes alone would split the next one.
    std::string chinese;
    while (chinese.size() < 1'000'000) chinese += "连接断开";
    const std::string crash = R"({"aid":"phone","crash":")" + std::string(1'000'000, 'x') + R"("})";
    const std::string fits(4096, 'y');
    const std::pair<std::string, std::string> sent[] = {
        {"/error", chinese}, {"/common/write_crash/", crash}, {"/info", fits}, {"/info", fits + "z"},
        {"/info", "short"},
    };
    for (const auto& [path, body] : sent) Do(path, body);

    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), std::size(sent));
    EXPECT_EQ(reports[0], "/error " + chinese.substr(0, 4095));  // Not in the middle of a character.
    // The request is read whole and only the stored text is cut, so a long crash report is
    // accepted although what remains of it is no longer valid JSON.
    EXPECT_EQ(reports[1], "/common/write_crash/ " + crash.substr(0, 4096));
    EXPECT_EQ(reports[2], "/info " + fits);
    // One byte over the limit loses just that byte. The path in front does not count towards the
    // 4096.
    EXPECT_EQ(reports[3], "/info " + fits);
    EXPECT_EQ(reports[4], "/info short");
}

TEST_F(Requests, ACallThatFailsHalfwayLeavesNoTrace) {
    const Json before = Everything();
    const std::string claim = R"({"playerId":1,"rewardId":1})";
    server::Database file(database);
    // The trigger belongs to the database file, so it also acts on the server's own connection. It
    // lets the claim begin and fails it at the insert, and whatever the call had written by then
    // must be undone.
    file.RunScript("CREATE TRIGGER fault BEFORE INSERT ON claim BEGIN SELECT raise(ABORT, 'disk full'); END");
    ExpectRefusal(client->Post("/reward/gain_reward", claim), "disk full");
    EXPECT_EQ(Everything(), before);

    file.RunScript("DROP TRIGGER fault");
    // The failed attempt must not count as a claim, so the same request now pays its 250 once, on
    // top of the 500.
    Do("/reward/gain_reward", claim);
    EXPECT_EQ(Account()["gold"], 750);
}

}  // namespace
