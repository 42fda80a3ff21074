/*
 * Covers the level selection: the grid with its stars and locks, the level panel, the star chests
 * and the popup in which their rewards arrive. Results are seeded on the account, and Open
 * refreshes the local player before it opens the view. The helpers turn what is visible into short
 * texts, so that a whole grid can be compared at once. The last two tests build their own
 * sessions, one for each language and one without seeded results.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/render/raster_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game_session.h"
#include "support/seeded_account.h"

using ObjUtils::RequireChild;
using testing::IsEmpty;

namespace {

constexpr ViewDef kSelect = ViewDef::UISelectLevelView;
constexpr ViewDef kReceive = ViewDef::UIReceiveView;

class LevelSelect : public testing::Test {
protected:
    LevelSelect() { game.SignIn(); }

    void Open(int theme) {
        // The refresh comes before the view opens, so that the view is built from the results
        // seeded just before. Closing the other views lets a test call this again with a new
        // theme.
        account.Refresh();
        ViewManager::Ins().closeAll();
        ViewManager::Ins().open(kSelect, {theme});
        game.Run(1s);
    }

    /// The copies of a template that show, in order.
    std::vector<SceneObject*> Shown(std::string_view name) {
        // Reaches the copies through the template's parent. Inactive children and those with
        // another name are dropped, so an index counts visible copies only.
        std::vector<SceneObject*> copies = game.Element(kSelect, name).Parent()->Children();
        std::erase_if(copies, [&](SceneObject* copy) { return !copy->ActiveSelf() || !copy->name.starts_with(name); });
        return copies;
    }
    SceneObject& Chest(int index) { return *Shown("img_rewardsitem").at(index); }
    // Looks at the parents too: a star inside a hidden group counts as absent.
    static bool Has(SceneObject& parent, std::string_view name) {
        return RequireChild(parent, name)->ActiveInHierarchy();
    }

    /// Each cell's stars, or "#" when it is locked; the marked one in brackets.
    std::string Grid() {
        std::string grid;
        for (SceneObject* cell : Shown("trs_levelitem")) {
            // The three booleans add up to a number from 0 to 3. Two won cells with three stars
            // and a marked open one without any read as "33[0]".
            const int stars = Has(*cell, "img_star1") + Has(*cell, "img_star2") + Has(*cell, "img_star3");
            const std::string sign = Has(*cell, "img_lock") ? "#" : std::to_string(stars);
            grid += Has(*cell, "img_selarrow") ? "[" + sign + "]" : sign;
        }
        return grid;
    }

    // Counts from 1, as the level names do; a position beyond the visible cells throws.
    void TapCell(int position) {
        game.Tap(*Shown("trs_levelitem").at(position - 1));
        game.Run(0.6s);
    }
    /// The level that the panel shows after that button.
    std::string After(std::string_view button) {
        game.Tap(kSelect, button);
        game.Run(0.6s);
        return Text("txt_infotitle");
    }
    bool Shows(std::string_view names) { return game.Element(kSelect, names).ActiveInHierarchy(); }
    std::string Text(std::string_view names) { return game.TextOf(kSelect, names); }

    GameSession game;
    // Declared after the game, since it is built from it and members are built in the order of
    // their declaration.
    SeededAccount account{game};
};

TEST_F(LevelSelect, TheGridOpensALevelOnlyAfterAWin) {
    Open(1);
    EXPECT_EQ(Text("txt_title"), "1.Mosswood Ruins");
    EXPECT_EQ(Grid(), "[0]###################");
    TapCell(2);
    EXPECT_FALSE(Shows("trs_levelinfo"));

    account.Play(1, 2, 3);
    account.Play(3, 4, 2);
    // No stars means the level was not won, so level 5 stays open without a star and level 6 stays
    // locked.
    account.Play(5, 5, 0);
    Open(1);
    EXPECT_EQ(Grid(), "3322[0]###############");
    TapCell(5);
    EXPECT_EQ(After("btn_next"), "1 - 5");

    account.Play(5, 5, 1);
    Open(1);
    EXPECT_EQ(Grid(), "33221[0]##############");
    // 3 + 3 + 2 + 2 + 1 stars from levels 1 to 5.
    EXPECT_EQ(Text("txt_progress"), "11 / 50");
    TapCell(5);
    EXPECT_EQ(After("btn_next"), "1 - 6");
    // Level 6 is open but not won, so the button stays on it.
    EXPECT_EQ(After("btn_next"), "1 - 6");

    Open(2);
    EXPECT_EQ(Grid(), std::string(20, '#'));
}

TEST_F(LevelSelect, ThePanelShowsTheResultSoFarAndCoversTheGrid) {
    account.Play(1, 1, 2);
    Open(1);
    TapCell(1);
    EXPECT_EQ(Text("txt_word"), "Rescued");
    EXPECT_EQ(Text("txt_besttime"), "10s");
    EXPECT_THAT(Text("trs_confitem2 txt_conf"), testing::MatchesRegex("[0-9]+ seconds or less"));
    // Two stars light the second condition but not the third. On the first level there is no
    // button back.
    EXPECT_TRUE(Shows("img_com") && Shows("trs_confitem2 xingxing"));
    EXPECT_FALSE(Shows("btn_pre") || Shows("trs_confitem3 xingxing"));

    EXPECT_EQ(After("btn_next"), "1 - 2");
    EXPECT_EQ(Text("txt_word"), "Not cleared yet");
    EXPECT_EQ(Text("txt_besttime"), "--");
    EXPECT_FALSE(Shows("img_com") || Shows("trs_confitem1 xingxing"));

    // While the panel is open, the view's own close button does nothing; the panel has to be
    // closed first.
    game.Tap(kSelect, "btn_close");
    EXPECT_TRUE(game.Shows(kSelect));
    game.Tap(kSelect, "btn_closelevelinfo");
    game.Tap(kSelect, "btn_close");
    EXPECT_FALSE(game.Shows(kSelect));
    EXPECT_TRUE(game.Shows(ViewDef::UIMainView) && game.Shows(ViewDef::UITopInfoView));
}

TEST_F(LevelSelect, PagingKeepsTheThemeAndNextReachesTheLastLevel) {
    account.Play(1, 20, 1);
    account.Play(21, 59, 2);
    Open(1);
    TapCell(20);
    // Level 21 is the first of the second theme. The grid and the count change with it, 20 levels
    // of 2 stars making 40, while the title keeps the theme that was opened.
    EXPECT_EQ(After("btn_next"), "2 - 1");
    EXPECT_EQ(Grid(), std::string(20, '2'));
    EXPECT_EQ(Text("txt_title"), "1.Mosswood Ruins");
    EXPECT_EQ(Text("txt_progress"), "40 / 50");
    EXPECT_EQ(After("btn_pre"), "1 - 20");
    EXPECT_EQ(Grid(), std::string(20, '1'));

    account.Play(60, 60, 1);
    Open(3);
    // The third theme starts at level 41, so its cell 19 is level 59 and the next one is 60, the
    // last. From there the button leads nowhere, although level 60 is won.
    TapCell(19);
    EXPECT_EQ(After("btn_next"), "3 - 20");
    EXPECT_EQ(Text("txt_next"), "The End");
    EXPECT_EQ(After("btn_next"), "3 - 20");
}

TEST_F(LevelSelect, StartNeedsStaminaAndSpendsOne) {
    // Leaves exactly one stamina, which the first start uses up. The second start then brings the
    // help popup, and the panel stays open beneath it.
    account.SpendStamina(LocalPlayer().Hp - 1);
    account.Refresh();
    game.Run(1s);
    game.Tap(ViewDef::UIMainView, "btn_start");
    game.Run(1s);
    TapCell(1);
    game.Tap(kSelect, "btn_start");
    game.WaitForScene(SceneMark::Game);
    game.Await([] { return LocalPlayer().Hp == 0; });
    EXPECT_EQ(PlayerManager::Ins().CurLevel, 1);

    Open(1);
    TapCell(1);
    game.Tap(kSelect, "btn_start");
    EXPECT_TRUE(game.Shows(ViewDef::UIHelpView));
    EXPECT_TRUE(Shows("trs_levelinfo"));
}

TEST_F(LevelSelect, AGoldChestPaysOnceAndLeadsToTheShop) {
    account.Play(1, 3, 3);
    Open(1);
    const int gold = LocalPlayer().Gold;
    EXPECT_FLOAT_EQ(Chest(4).LocalPosition().x, 590);
    // Three levels of three stars are 9 of 50, so the bar is filled to 0.18.
    EXPECT_FLOAT_EQ(game.Element<Image>(kSelect, "img_tiao").fillAmount, 9.0f / 50);
    EXPECT_TRUE(Has(Chest(0), "trs_rewardside"));
    EXPECT_FALSE(Has(Chest(1), "trs_rewardside"));

    // Emptied first, so that a logged reward request can only come from the taps below. The second
    // chest is not reached yet and must send none.
    game.ClearLog();
    game.Tap(Chest(1));
    EXPECT_FALSE(game.Logged("rewardId"));
    game.Tap(Chest(0));
    EXPECT_TRUE(game.Logged("rewardId"));
    game.WaitForView(kReceive);
    // Waits for the gold and the list of collected rewards, since the chest is then expected to
    // look collected.
    game.Await([&] { return LocalPlayer().Gold == gold + 200 && !LocalPlayer().starRewardsList.empty(); });
    game.Run(0.6s);
    EXPECT_EQ(game.TextOf(kReceive, "txt_receivename"), "You got Gold X200\nSpend it in the shop?");
    EXPECT_TRUE(Has(Chest(0), "img_rewards"));
    EXPECT_FALSE(Has(Chest(0), "trs_rewardside"));

    game.Tap(kReceive, "btn_gobuy");
    EXPECT_TRUE(game.Shows(ViewDef::UIShopView) && game.Shows(ViewDef::UITopInfoView));
    EXPECT_FALSE(game.Shows(kReceive));
}

// A theme's chests are the reward rows that its range holds, however many ids the range names.
TEST_F(LevelSelect, AThemeShowsTheChestsThatItsRewardRangeHolds) {
    account.Play(1, 3, 3);
    const auto themeOneWithRewards = [](const char* rewards) {
        // Parsing puts a table with this one theme in place, before Open builds the view from it.
        // Doubled braces are how fmt writes a single one.
        SceneConfig::Parse(fmt::format(
            R"({{"version": "1", "datas": [{{"id": 1, "name": 3201, "level": "[1,20]", "rewards": "{}"}}]}})",
            rewards));
    };
    // Both ranges end far beyond the reward table, so the count must come from rows that exist.
    // The second ends at the largest 32-bit int, where a counter of that type could not step past
    // the end.
    for (const char* past : {"[4,2000]", "[4,2147483647]"}) {
        themeOneWithRewards(past);
        Open(1);
        EXPECT_EQ(Shown("img_rewardsitem").size(), 12u) << past;
        EXPECT_EQ(Text("txt_progress"), "9 / 50") << past;
    }

    // The ids below the first row add nothing, which leaves two chests.
    themeOneWithRewards("[-5,2]");
    Open(1);
    EXPECT_EQ(Shown("img_rewardsitem").size(), 2u);
    EXPECT_TRUE(Has(Chest(0), "trs_rewardside"));
}

TEST_F(LevelSelect, ASkinChestIsFilmedOnlyWhileItsPopupShows) {
    // Runs the popup's movement, draws one frame and returns the bytes held by render targets;
    // zero means that nothing is drawn off screen.
    const auto filmed = [&] {
        game.Run(0.6s);
        Engine::Draw();
        return RasterCache::TargetBytes();
    };
    // 17 levels of three stars are 51, enough for the fifth chest.
    account.Play(1, 17, 3);
    Open(1);
    EXPECT_EQ(filmed(), 0u);

    game.Tap(Chest(4));
    game.WaitForView(kReceive);
    game.Await([] { return std::ranges::count(LocalPlayer().characterList, 5, &SkinReceiveData::skinId) == 1; });
    EXPECT_EQ(game.TextOf(kReceive, "txt_rolename"), "Hootini");
    // A skin is not spent, so the button to the shop that a gold reward shows is hidden.
    EXPECT_FALSE(game.Element(kReceive, "btn_gobuy").ActiveSelf());
    EXPECT_GT(filmed(), 0u);

    game.Tap(kReceive, "btn_close");
    EXPECT_EQ(filmed(), 0u);
}

class LevelSelectAndShopIn : public testing::TestWithParam<SystemLanguage> {};

INSTANTIATE_TEST_SUITE_P(Language, LevelSelectAndShopIn,
                         testing::Values(SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::Spanish,
                                         SystemLanguage::German));

TEST_P(LevelSelectAndShopIn, EveryTextExistsAndFits) {
    GameSession game{{.language = GetParam()}};
    game.SignIn();
    SeededAccount account(game);
    // Wins everything up to level 59, so that the texts of won and open levels both get looked at.
    account.Play(1, 59, 3);
    account.Refresh();
    const auto look = [&] {
        game.Run(0.6s);
        EXPECT_THAT(game.OverflowingTexts(), IsEmpty());
    };
    const auto touch = [&](ViewDef view, std::string_view button) {
        game.Tap(view, button);
        look();
    };

    for (const int theme : {1, 2, 3}) {
        ViewManager::Ins().open(kSelect, {theme});
        look();
    }
    const SceneObject& track = game.Element(kSelect, "img_tiao");
    // Taken by its place from the end of the track, next to last, in theme 3, which was opened
    // last.
    const SceneObject& goldChest = track.Child(track.ChildCount() - 2);
    // Child 0 is the pattern, so child 19 is cell 19: level 59 with its result. The next button
    // then shows level 60, which has none.
    game.Tap(game.Element(kSelect, "trs_levellist").Child(19));
    look();
    touch(kSelect, "btn_next");
    touch(kSelect, "btn_closelevelinfo");
    game.Tap(goldChest);
    game.WaitForView(kReceive);
    look();
    touch(kReceive, "btn_gobuy");
    for (const char* button : {"btn_left", "btn_left", "btn_left", "btn_smearshop"}) touch(ViewDef::UIShopView, button);
    EXPECT_FALSE(game.Logged("GetStr error"));
}

TEST(LevelSelectWithoutData, AnUnknownThemeIsEmptyAndNoAccountIsANewPlayer) {
    GameSession game{{.localTables = true}};
    game.SignIn();
    // Emptied after the sign-in, so the last check counts only exceptions from opening and using
    // the view.
    game.ClearLog();
    ViewManager::Ins().open(kSelect, {9});
    // Theme 9 has no row in the table; the view still opens, with nothing to count.
    EXPECT_EQ(game.TextOf(kSelect, "txt_progress"), "0 / 0");
    ViewManager::Ins().open(kSelect, {1});
    game.Run(1s);
    game.Tap(game.Element(kSelect, "trs_levellist").Child(1));
    game.Run(1s);
    EXPECT_EQ(game.TextOf(kSelect, "txt_infotitle"), "1 - 1");
    EXPECT_THAT(game.LogLines(LogLevel::exception), IsEmpty());
}

}  // namespace
