/*
 * Tests how the game's tables get from a file or a download into memory, and which copy wins. A
 * test puts a copy in the cache folder or scripts the server's answer, runs a pass of
 * `ConfigManager`, then looks at the loaded rows, the cached file and the number of requests. A
 * usable copy from outside replaces the packaged one; an unusable one must leave no trace in the
 * cache or in memory. The later tests wrap a copy and its expected result in `Copy`, and send it
 * through both the cache and the download.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "data/config/config_manager.h"
#include "data/config/tables.h"
#include "engine/assets/prefab.h"
#include "engine/core/files.h"
#include "engine/device/settings_store.h"
#include "server/game_server.h"
#include "support/client_rig.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Its one level is called "fresh" while the packaged first level is "level_01", so `FirstLevel`
// tells which copy is loaded.
constexpr const char* kNewLevels = R"({"version": "new", "datas": [{"id": 1, "res": "fresh"}]})";
const std::string kDelivery = fmt::format(R"({{"code": 1, "data": {}}})", kNewLevels);

// A struct, so that its members are public and the free function `EachCachedThenDownloaded` can
// use `game` and `Refresh`.
struct Tables : testing::Test {
    /// A whole pass.
    void Refresh() {
        // Notes of an earlier pass would end the wait below at once, before this pass has
        // finished.
        game.story.clear();
        ConfigManager::Ins().Init(game.Note("loaded"));
        game.Await([&] { return !game.story.empty(); });
    }
    std::filesystem::path Cached() const { return Engine::DataFolder() / "WebCache/Json/LevelConfig.json"; }
    // Counts from the start of the test, not from the last `Refresh`, so the expected numbers add
    // up over passes.
    std::size_t Downloads() const { return game.peer.Requests("/api/res/LevelConfig").size(); }
    static std::string FirstLevel() { return LevelConfig::Get(1) ? LevelConfig::Get(1)->res : "none"; }

    ClientRig game;
};

}  // namespace

TEST_F(Tables, ARowIsTheFirstOfItsIdAndOutlivesAReload) {
    EXPECT_FALSE(LevelConfig::Get(1));
    // The text covers three rules at once: the second row of id 2 is shadowed, the unknown column
    // "new" is ignored, and the absent `threeStar` becomes an empty list.
    LevelConfig::Parse(
        R"({"version": 3, "datas": [{"id": 2, "res": "first", "twoStar": [1, 30], "new": 0}, {"id": 2}]})");
    // Holds the row itself, which stays readable after the table is replaced further down.
    const auto row = LevelConfig::Get(2);
    EXPECT_FALSE(LevelConfig::Get(0));
    // The version was the number 3 in the file and is stored as text.
    EXPECT_EQ(SettingsStore::GetString("zelvane_LevelConfig"), "3");

    // None of these texts makes a table, so the loaded one stays, down to the same row object.
    for (const char* text : {"", "{", "{}", R"({"datas": [{"id": "x"}]})"}) LevelConfig::Parse(text);
    EXPECT_EQ(LevelConfig::Get(2), row);
    LevelConfig::Parse(kNewLevels);
    EXPECT_FALSE(LevelConfig::Get(2));
    EXPECT_EQ(row->res, "first");
    EXPECT_THAT(row->twoStar, ElementsAre(1, 30));
    EXPECT_THAT(row->threeStar, IsEmpty());
}

TEST_F(Tables, OnlyAnotherExpectedVersionDownloadsAndNotReadyAsksAgain) {
    const std::string packaged = *Files::Read(Files::ProgramFolder() / "assets/Json/LevelConfig.json");
    // Expects the very version that the packaged table carries, so there is no reason to download.
    game.ReceiveVersion(fmt::format(R"({{"levelConfig": "{}"}})", LevelConfig::Read(packaged)->version));
    Refresh();
    EXPECT_EQ(Downloads(), 0u);
    // The packaged copy lands in the cache with a line break added, which is why other tests
    // compare with `packaged + '\n'`.
    EXPECT_EQ(Files::Read(Cached()), packaged + '\n');

    game.ReceiveVersion(R"({"levelConfig": "new"})");
    // The code 0, as text or as a number and even with data beside it, means not ready and is
    // asked again.
    game.peer.OnEach("/api/res/LevelConfig", {{R"({"code": "0"})"}, {R"({"code": 0, "data": 1})"}, {kDelivery}});
    Refresh();
    Refresh();
    // The first pass uses up all three replies. The second finds the version "new" at hand and
    // adds no request.
    EXPECT_EQ(Downloads(), 3u);
    EXPECT_EQ(FirstLevel(), "fresh");

    game.ReceiveVersion(R"({"levelConfig": "newer"})");
    // The data may also be the table as a string, and 7 is as good a code as 1. The string is
    // cached as it came, including the space after its first brace, plus a line break.
    game.Answer("/res/LevelConfig", R"({"code": 7, "data": "{ \"datas\":[{\"id\":1,\"res\":\"text\"}]}"})");
    Refresh();
    EXPECT_EQ(Files::Read(Cached()), "{ \"datas\":[{\"id\":1,\"res\":\"text\"}]}\n");
    EXPECT_EQ(FirstLevel(), "text");
}

TEST_F(Tables, NotReadyAsksAgainOnlyAfterThePauseOfTheOtherRetries) {
    game.ReceiveVersion(R"({"levelConfig": "new"})");
    game.peer.OnEach("/api/res/LevelConfig", {{R"({"code": "0"})"}, {R"({"code": "0"})"}, {kDelivery}});
    ConfigManager::Ins().Init(game.Note("loaded"));
    game.Await([&] { return Downloads() == 1; });
    // Round 1 checks that one request stands after 2.9 s and then waits for the second; round 2
    // does the same from the second to the third, which brings the table.
    for (std::size_t asked = 1; asked <= 2; ++asked) {
        game.Settle();
        game.Run(2.9s);
        game.Settle();
        EXPECT_EQ(Downloads(), asked);
        // Frames at the pace of real time: a quick run could outpace the answer to the next try, and so start the
        // pause that follows it earlier in the game's time than the point that the next 2.9 s count from.
        game.Await([&] { return Downloads() == asked + 1; });
    }
    game.Await([&] { return !game.story.empty(); });
    EXPECT_EQ(FirstLevel(), "fresh");
}

TEST_F(Tables, AnUnusableDownloadLeavesTheCopyAtHand) {
    Files::Write(Cached(), kNewLevels);
    const HttpPeer::Reply replies[] = {
        {.status = 500},
        {"<html>"},
        {R"({"code": 1})"},
        {R"({"code": 1, "data": "oops"})"},
        {R"({"code": 3, "data": {}})"},
        {R"({"data": {"datas": []}})"},
        {R"({"code": 1, "data": {"datas": [{"id": []}]}})"},
    };
    for (const auto& reply : replies) {
        game.peer.Answer("/api/res/LevelConfig", reply);
        Refresh();
        EXPECT_EQ(Files::Read(Cached()), kNewLevels) << reply.body;
    }
    // Seven replies and seven requests: unlike the code 0, these answers are not asked again
    // within a pass.
    EXPECT_EQ(Downloads(), std::size(replies));
    EXPECT_EQ(FirstLevel(), "fresh");
}

TEST_F(Tables, ABrokenOrUnwritableCacheGivesWayToThePackagedCopy) {
    // The text breaks off inside a row, as a file written only in part would.
    Files::Write(Cached(), R"({"version": "1", "datas": [{"id)");
    Refresh();
    EXPECT_EQ(FirstLevel(), "level_01");
    EXPECT_TRUE(LevelConfig::Read(*Files::Read(Cached())));

    // Loads other rows first, so that "level_01" at the end proves a new load and is not left over
    // from the pass before.
    LevelConfig::Parse(kNewLevels);
    std::filesystem::remove(Cached());
    // A folder in the file's place can be neither read nor overwritten as a file, so the table has
    // to come from the packaged copy directly.
    std::filesystem::create_directory(Cached());
    Refresh();
    EXPECT_EQ(FirstLevel(), "level_01");
}

TEST_F(Tables, ThemesThatNameMissingLevelsAreNeitherStoredNorUsed) {
    const std::filesystem::path cached = Engine::DataFolder() / "WebCache/Json/SceneConfig.json";
    const std::string packaged = *Files::Read(Files::ProgramFolder() / "assets/Json/SceneConfig.json");
    const auto themes = [](std::string_view levels) {
        return fmt::format(
            R"({{"version": "far", "datas": [{{"id": 1, "level": "{}"}}, {{"id": 2, "level": "[9,9]"}}]}})", levels);
    };
    const auto firstLevels = [] { return SceneConfig::Get(1) ? SceneConfig::Get(1)->level : "none"; };
    // In order: an end at the largest int, an end one past level 60, a start before level 1, a
    // reversed range, one number, three numbers, and no numbers. The second theme's "[9,9]" is a
    // valid range of one level.
    const char* const unusable[] = {"[1,2147483647]", "[41,61]", "[0,20]", "[20,1]", "[5]", "[1,2,3]", "a,b"};

    // First each text lies in the cache, then, below, it arrives as the download; both ways must
    // end with the packaged table.
    for (const char* levels : unusable) {
        Files::Write(cached, themes(levels));
        Refresh();
        EXPECT_EQ(firstLevels(), "[1,20]") << levels;
        EXPECT_EQ(Files::Read(cached), packaged + '\n') << levels;
    }
    game.ReceiveVersion(R"({"sceneConfig": "far"})");
    for (const char* levels : unusable) {
        game.Answer("/res/SceneConfig", fmt::format(R"({{"code": 1, "data": {}}})", themes(levels)));
        Refresh();
        EXPECT_EQ(firstLevels(), "[1,20]") << levels;
        EXPECT_EQ(Files::Read(cached), packaged + '\n') << levels;
    }
    // The same route with a good range, to show that the refusals above came from the ranges.
    // Level 60 is allowed as an end, and so is the space.
    game.Answer("/res/SceneConfig", fmt::format(R"({{"code": 1, "data": {}}})", themes("[41, 60]")));
    Refresh();
    EXPECT_EQ(firstLevels(), "[41, 60]");
}

TEST_F(Tables, TheLocalSwitchLoadsThePackagedCopiesWhateverIsDownloaded) {
    ConfigManager::Ins().userLocalConfig = true;
    game.Answer("/res/LevelConfig", kDelivery);
    Refresh();
    // The download still reaches the cache; the switch changes only which copy is loaded.
    EXPECT_EQ(LevelConfig::Read(*Files::Read(Cached()))->version, "new");
    EXPECT_EQ(FirstLevel(), "level_01");
}

TEST_F(Tables, ASecondInitDuringAPassRunsOnlyTheNewerAction) {
    ConfigManager& tables = ConfigManager::Ins();
    // Two points inside a pass at which the second call arrives: with five entries in `jsons`, and
    // once `loadCount` has risen above zero.
    const std::function<bool()> moments[] = {[&] { return tables.jsons.size() == 5; },
                                             [&] { return tables.loadCount > 0; }};
    for (const auto& moment : moments) {
        game.story.clear();
        tables.Init(game.Note("older"));
        game.Await(moment);
        tables.Init(game.Note("newer"));
        game.Await([&] { return !game.story.empty(); });
        // Gives the older action time to run, if it were still pending, before the story is
        // checked.
        game.Run(1s);
        EXPECT_THAT(game.story, ElementsAre("newer"));
        // Both are back at rest, so nothing of the abandoned pass is carried into the next one.
        EXPECT_EQ(std::tuple(tables.loadCount, tables.jsons.size()), std::tuple(0, 0u));
    }
}

TEST_F(Tables, AllTenComeFromTheRealServer) {
    const server::GameServer server(
        {.database = Engine::DataFolder() / "server.db", .assets = Files::ProgramFolder() / "assets"});
    ClientRig::UseServer(fmt::format("127.0.0.1:{}", server.Port()));
    // With "fresh" in the cache beforehand, "level_01" shows that the cached copy was replaced.
    Files::Write(Cached(), kNewLevels);
    Refresh();

    EXPECT_EQ(FirstLevel(), "level_01");
    // Nine tables are counted here; the tenth, the levels, is covered by `FirstLevel` above.
    EXPECT_THAT((std::vector{StrConfig::Rows().size(), ClearanceConfig::Rows().size(), CharacterConfig::Rows().size(),
                             SceneConfig::Rows().size(), RewardConfig::Rows().size(), SmearConfig::Rows().size(),
                             SystemConfig::Rows().size(), GuideConfig::Rows().size(), TurnTableConfig::Rows().size()}),
                testing::Each(testing::Gt(0u)));
    EXPECT_THAT(game.LogLines(LogLevel::warning), IsEmpty());
}

namespace {

/// A table of `count` rows that differ only in their ids, from `first` on, with a version that the game has not seen.
std::string Rows(int count, std::string_view columns, int first = 1) {
    // `first` may be zero or negative: 60 rows from -60 on have the ids -60 to -1, and one row
    // from 0 has the id 0.
    std::string rows;
    for (int id = first; id < first + count; ++id) {
        rows += fmt::format(R"({}{{"id": {}, {}}})", id > first ? "," : "", id, columns);
    }
    return fmt::format(R"({{"version": "far", "datas": [{}]}})", rows);
}

/// A copy of a table, and what the game would make of it.
struct Copy {
    template <class Row>
    static Copy Of(const char* story, std::string text) {
        const std::string file = fmt::format("{}.json", Row::configName);
        const std::string packaged = *Files::Read(Files::ProgramFolder() / "assets/Json" / file);
        // The lambdas capture nothing, so they convert to plain function pointers. That hides the
        // row type, and copies of different tables fit into one array.
        return {story,
                Engine::DataFolder() / "WebCache/Json" / file,
                std::move(text),
                packaged + '\n',
                Row::Read(packaged)->datas.size(),
                [] { return Row::Rows().size(); },
                []() -> const void* { return Row::Rows().empty() ? nullptr : Row::Get(Row::Rows().back().id).get(); },
                []() -> const void* { return Row::Rows().empty() ? nullptr : &Row::Rows().front(); }};
    }

    /// The packaged table with `change` made to its rows, and a version that the game has not seen.
    template <class Row>
    static Copy OfThePackaged(const char* story, const std::function<void(nlohmann::json& rows)>& change) {
        auto table = nlohmann::json::parse(
            *Files::Read(Files::ProgramFolder() / "assets/Json" / fmt::format("{}.json", Row::configName)));
        // "far" is also the version that `EachCachedThenDownloaded` announces, so the edited copy
        // counts as the expected one.
        table["version"] = "far";
        change(table["datas"]);
        return Of<Row>(story, table.dump());
    }

    // Not owned: it must point to text that outlives the copy, such as a literal.
    const char* story;
    std::filesystem::path cached;
    std::string text;
    std::string packaged;
    std::size_t packagedRows;
    // A function and not a number, because the count is wanted after a pass, long after the copy
    // was made.
    std::size_t (*rowsLoaded)();
    /// The row that `Get` finds for the id of the last row loaded, and the first row loaded.
    const void* (*foundForTheLastId)();
    // Compared by address with the row found above, so two rows with equal contents are still told
    // apart.
    const void* (*firstRow)();
};

/// Each copy first as the cached one, then as the download of a table whose expected version is its own, and what the
/// game made of it after each.
void EachCachedThenDownloaded(Tables& tables, std::span<const Copy> copies,
                              const std::function<void(const Copy&)>& expect) {
    // One pass per copy, checked before the next copy is written.
    for (const Copy& copy : copies) {
        Files::Write(copy.cached, copy.text);
        tables.Refresh();
        expect(copy);
    }

    tables.game.ReceiveVersion(
        R"({"strConfig": "far", "clearanceConfig": "far", "characterConfig": "far", "levelConfig": "far",)"
        R"( "sceneConfig": "far", "rewardConfig": "far", "systemConfig": "far", "guideConfig": "far"})");
    for (const Copy& copy : copies) {
        // Else a copy that the game took would still be at hand, at the version expected.
        std::filesystem::remove(copy.cached);
        // The file's stem is the table's name, so "StrConfig.json" is answered at
        // "/res/StrConfig".
        tables.game.Answer("/res/" + copy.cached.stem().string(),
                           fmt::format(R"({{"code": 1, "data": {}}})", copy.text));
        tables.Refresh();
        expect(copy);
    }
}

/// The packaged table with its first row again at its end.
template <class Row>
Copy WithItsFirstRowTwice() {
    return Copy::OfThePackaged<Row>(Row::configName.data(), [](nlohmann::json& rows) { rows.push_back(rows.front()); });
}

}  // namespace

// The shop would sell a skin for -5000 gold or show an empty card at no price, and would build thousands of cards that
// its carousel cannot lay out; a table far longer than any would be read at length for nothing.
TEST_F(Tables, CopiesThatTheGameCannotUseAreNeitherStoredNorUsed) {
    // Apart from the file that is far too long, the copies are small and differ from a usable one
    // in a single respect, named in the first argument. The counts of 101 lie one above the
    // largest that is taken, which the end of the test checks with 100.
    const Copy unusable[] = {
        Copy::Of<CharacterConfig>("a negative price", Rows(1, R"("res": "frog", "spend": -5000, "isshop": true)")),
        Copy::Of<CharacterConfig>("no price", Rows(1, R"("res": "frog", "isshop": true)")),
        Copy::Of<SmearConfig>("no model", Rows(1, R"("spend": 400, "isshop": true)")),
        Copy::Of<SmearConfig>("an empty model", Rows(1, R"("res": "", "spend": 400, "isshop": true)")),
        Copy::Of<CharacterConfig>("more skins than cards", Rows(101, R"("res": "frog", "spend": 8, "isshop": true)")),
        Copy::Of<SceneConfig>("more themes than cards", Rows(101, R"("level": "[1,20]")")),
        Copy::Of<StrConfig>("a file far too long", Rows(1, fmt::format(R"("en": "{}")", std::string(1 << 20, 'x')))),
        // A name of a model, a level, a card or a picture that leads elsewhere, such as to another table.
        Copy::Of<CharacterConfig>("a model that is a path", Rows(1, R"("res": "../../Json/StrConfig", "spend": 8)")),
        Copy::Of<CharacterConfig>("a companion that is a path",
                                  Rows(1, R"("res": "frog", "targetRes": "../../Json/StrConfig", "spend": 8)")),
        Copy::Of<CharacterConfig>("a hook in another folder", Rows(1, R"("res": "frog", "hook": "/x", "spend": 8)")),
        Copy::Of<CharacterConfig>("a part of a picture", Rows(1, R"("res": "frog", "dottedline": "a#b", "spend": 8)")),
        Copy::Of<LevelConfig>("a level that is a path", Rows(60, R"("res": "../Json/StrConfig")")),
        Copy::Of<SceneConfig>("a card that is a path", Rows(1, R"("level": "[1,20]", "mainuiRes": "a/b")")),
        Copy::Of<RewardConfig>("an icon that is a path", Rows(1, R"("icon": "..\\gold")")),
        Copy::Of<SmearConfig>("a trail that is a path", Rows(1, R"("res": "../Model/frog", "spend": 8)")),
        // Columns of another kind than the packaged table's.
        Copy::Of<StrConfig>("a number for a text", Rows(1, R"("en": -1)")),
        Copy::Of<StrConfig>("no text", Rows(1, R"("en": null)")),
        Copy::Of<SystemConfig>("a text for a number", Rows(1, R"("randNumSpc": "0.5")")),
        Copy::Of<LevelConfig>("a list of texts", Rows(60, R"("res": "level_01", "twoStar": ["1", "30"])")),
        // Ids that are not positive.
        Copy::Of<LevelConfig>("levels without positive ids", Rows(60, R"("res": "level_01")", -60)),
        Copy::Of<SceneConfig>("themes without positive ids", Rows(1, R"("level": "[1,20]")", 0)),
    };
    const auto expectPackaged = [](const Copy& copy) {
        // Compares inside `EXPECT_TRUE`, so a failure prints the story and not two whole files.
        EXPECT_TRUE(Files::Read(copy.cached) == copy.packaged) << copy.story;
        EXPECT_EQ(copy.rowsLoaded(), copy.packagedRows) << copy.story;
    };
    EachCachedThenDownloaded(*this, unusable, expectPackaged);

    // The other side of two limits: 100 skins are taken, and a price of 0 is allowed although a
    // missing price is not. The version "far" is still expected from the passes above, so this
    // pass downloads.
    const Copy most = Copy::Of<CharacterConfig>("", Rows(100, R"("res": "frog", "spend": 0, "isshop": true)"));
    game.Answer("/res/CharacterConfig", fmt::format(R"({{"code": 1, "data": {}}})", most.text));
    Refresh();
    EXPECT_EQ(most.rowsLoaded(), 100u);
}

// A table's ids need not be distinct: the first row of an id shadows the later ones.
TEST_F(Tables, ACopyInWhichAnIdStandsTwiceIsTakenAndItsFirstRowIsTheOneFound) {
    const Copy twice[] = {WithItsFirstRowTwice<StrConfig>(),       WithItsFirstRowTwice<ClearanceConfig>(),
                          WithItsFirstRowTwice<CharacterConfig>(), WithItsFirstRowTwice<LevelConfig>(),
                          WithItsFirstRowTwice<SceneConfig>(),     WithItsFirstRowTwice<RewardConfig>(),
                          WithItsFirstRowTwice<SmearConfig>(),     WithItsFirstRowTwice<SystemConfig>(),
                          WithItsFirstRowTwice<GuideConfig>(),     WithItsFirstRowTwice<TurnTableConfig>()};
    const auto expectTaken = [](const Copy& copy) {
        // The file keeps the repeated row, and the next check finds it in the loaded rows too:
        // nothing drops duplicates.
        EXPECT_EQ(nlohmann::json::parse(*Files::Read(copy.cached))["datas"].size(), copy.packagedRows + 1)
            << copy.story;
        EXPECT_EQ(copy.rowsLoaded(), copy.packagedRows + 1) << copy.story;
        // The last row repeats the first one's id, so looking that id up must give the address of
        // the first row.
        EXPECT_EQ(copy.foundForTheLastId(), copy.firstRow()) << copy.story;
    };
    EachCachedThenDownloaded(*this, twice, expectTaken);
    EXPECT_THAT(game.LogLines(LogLevel::warning), testing::Each(testing::Not(testing::HasSubstr("no usable file"))));
}

// Nothing opens a theme's `prefabName`, so that no name in it can lead anywhere.
TEST_F(Tables, AThemeWhoseUnreadNameIsAPathIsTaken) {
    const Copy themes = Copy::OfThePackaged<SceneConfig>("", [](nlohmann::json& rows) {
        for (nlohmann::json& row : rows) row["prefabName"] = "Scenes/Theme1";
    });
    // The row count would be the same for the packaged table, so it is the changed `prefabName`
    // that shows the copy was taken.
    EachCachedThenDownloaded(*this, std::span(&themes, 1), [](const Copy& copy) {
        EXPECT_EQ(copy.rowsLoaded(), copy.packagedRows);
        EXPECT_EQ(SceneConfig::Get(1) ? SceneConfig::Get(1)->prefabName : "none", "Scenes/Theme1");
    });
}

// A downloaded table could name any file of a folder, and one that was broken ended the game as if its own were
// damaged.
TEST_F(Tables, AFileThatOnlyACopyFromOutsideNamesIsNeverTakenForABrokenOneOfTheGamesOwn) {
    std::vector<std::string> broken;
    Resources::OnBroken([&](const std::string& error) { broken.push_back(error); });
    // Both files hold the same broken JSON. They differ in who names them: "cracked" appears only
    // in the cached table, "frog_friend" in the packaged one as well.
    game.AddAsset("Prefabs/Model/cracked.json", "{");
    game.AddAsset("Prefabs/Model/frog_friend.json", "{");
    Files::Write(Engine::DataFolder() / "WebCache/Json/CharacterConfig.json",
                 Rows(1, R"("res": "cracked", "targetRes": "frog_friend", "spend": 8)"));
    Refresh();
    const auto skin = CharacterConfig::Get(1);
    ASSERT_EQ(skin->res, "cracked");

    // The model is not built and the failure goes to the log, but the handler for broken files
    // hears nothing.
    EXPECT_FALSE(Instantiate("Prefabs/Model/" + skin->res));
    EXPECT_THAT(broken, IsEmpty());
    EXPECT_TRUE(game.Logged("Prefabs/Model/cracked.json"));
    // The packaged table names the companion too.
    EXPECT_FALSE(Instantiate("Prefabs/Model/" + skin->targetRes));
    // Exactly one report, for the companion, even though the cached table was the one that led to
    // it here.
    EXPECT_THAT(broken, ElementsAre(testing::HasSubstr("Prefabs/Model/frog_friend.json")));
    // The handler refers to the local `broken`, so it is removed before that vector goes out of
    // scope.
    Resources::OnBroken(nullptr);
}
