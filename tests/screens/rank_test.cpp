/*
 * Checks the ranking in its short form on the home screen and its full form in the rank view,
 * against boards made of seeded accounts and rivals. The accounts play before the game is entered,
 * so the first board already holds them. Later boards come either from the server after its
 * waiting time or from a change to the local list followed by an update event. The player's own
 * row is separate from the list and is read on its own.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "data/player_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/events/event_mgr_helper.h"
#include "screens/home_game.h"
#include "screens/rank/rank_item.h"

namespace {

using testing::ElementsAre;

constexpr ViewDef kHome = ViewDef::UIMainView;
constexpr ViewDef kRank = ViewDef::UIRankView;

std::string OwnRow() {
    return HomeGame::Read(HomeGame::Element(kRank, "trs_self"));
}

TEST(RankList, ShowsTheBoardAndFollowsItWhileOpen) {
    HomeGame game;
    SeededAccount self = game.RegisterSelf();
    // Level 1 with two stars, which is the score of 2 below. Three rivals have more, so the player
    // is fourth, the first place with a number in place of a medal.
    self.Play(1, 1, 2);
    game.AddRival("Ada", 3);
    game.AddRival("Bo", 5);
    game.AddRival("Cy", 4);
    game.Enter();
    EXPECT_THAT(game.Rows(kHome, "trs_rankcontent"), ElementsAre("medal1 Bo", "medal2 Cy", "medal3 Ada", "4 Guest 1"));

    game.Open(kHome, "btn_rank");
    EXPECT_THAT(game.Rows(kRank, "trs_playerlist"),
                ElementsAre("medal1 Bo 5", "medal2 Cy 4", "medal3 Ada 3", "4 Guest 1 2"));
    EXPECT_EQ(OwnRow(), "4 Guest 1 2");

    // Levels 2 and 3 with three stars each add 6 to the 2 from before, and 8 beats Bo's 5.
    self.Play(2, 3, 3);
    // The next board is due when the rest time reaches zero. Waiting for that first leaves only
    // the reply to the wait below.
    ASSERT_TRUE(game.RunUntil([] { return LocalPlayer().rankinfo.rest_time == 0; }, 65s));
    game.Await([] { return OwnRow() == "medal1 Guest 1 8"; }, "the next board");
    EXPECT_EQ(game.Rows(kHome, "trs_rankcontent").front(), "medal1 Guest 1");

    game.Open(kRank, "btn_close");
    EXPECT_FALSE(game.Shows(kRank));
}

TEST(RankList, ScrollsThroughAFullBoardAndHidesTheRowsThatAShorterOneLacks) {
    HomeGame game;
    game.RegisterSelf().Play(1, 1, 1);
    // Fifty rivals with 2 stars push the player's single star to place 51, beyond the board, which
    // the own row shows as "50+".
    for (int rival = 1; rival <= 50; ++rival) game.AddRival(fmt::format("R{}", rival), 2);
    game.Enter();
    EXPECT_EQ(game.Rows(kHome, "trs_rankcontent").size(), 5);
    game.Open(kHome, "btn_rank");
    EXPECT_EQ(OwnRow(), "50+ Guest 1 1");

    // Kept as a reference, so the same row object is looked at before and after the scrolling.
    const SceneObject& last = *game.Element(kRank, "trs_playerlist").Children().back();
    const Rect window = game.Element<UiRect>(kRank, "img_viewport").WorldArea();
    EXPECT_FALSE(window.Contains(last.Position()));
    // Each swipe covers nine tenths of the window's height, from 0.1 to 1, so twelve make almost
    // eleven heights. The two seconds afterwards let the list come to rest.
    for (int swipe = 0; swipe < 12; ++swipe) {
        game.Drag(Canvas::WorldToScreen(window.PointAt({0.5f, 0.1f})),
                  Canvas::WorldToScreen(window.PointAt({0.5f, 1})));
    }
    game.Run(2s);
    EXPECT_TRUE(window.Contains(last.Position()));
    EXPECT_EQ(game.Rows(kRank, "trs_playerlist").back(), "50 R50 2");

    // Another server's board may be longer than any board is shown, or shorter than the last one.
    auto& board = LocalPlayer().rankinfo.ranklist;
    // The 450 new entries are copies of the last one. A list without a limit would end at place
    // 500 instead of 50.
    board.resize(500, board.back());
    // The list was changed in place, so this event is what tells the open views to draw it again.
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateRank);
    game.Run(1s);
    EXPECT_EQ(game.Element(kRank, "trs_playerlist").Children().size(), 50 + 1);  // With the pattern.
    EXPECT_EQ(game.Rows(kRank, "trs_playerlist").back(), "50 R50 2");
    board.resize(1);
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateRank);
    game.Run(2s);
    EXPECT_THAT(game.Rows(kHome, "trs_rankcontent"), ElementsAre("medal1 R1"));
    EXPECT_THAT(game.Rows(kRank, "trs_playerlist"), ElementsAre("medal1 R1 2"));
    // Child 0 is the pattern, so child 1 is the one row left. The list was scrolled to its end and
    // has to come back for that row to be in the window.
    EXPECT_TRUE(window.Contains(game.Element(kRank, "trs_playerlist").Child(1).Position()));
}

struct Guests {
    SystemLanguage language;
    const char* word;
};

class GuestsIn : public testing::TestWithParam<Guests> {};

TEST_P(GuestsIn, AGuestHasOneNameInEveryViewInThePlayersLanguage) {
    HomeGame game{{.language = GetParam().language}};
    game.RegisterSelf().Play(1, 1, 2);
    // A second account with more stars than the player's. Its guest name ends in 2, and it leads
    // the board with 3 to 2.
    SeededAccount(game, "another device").Play(1, 1, 3);
    game.Enter();
    const std::string me = fmt::format("{} 1", GetParam().word);
    const std::string other = fmt::format("{} 2", GetParam().word);
    EXPECT_EQ(game.TextOf(ViewDef::UITopInfoView, "txt_name"), me);
    EXPECT_THAT(game.Rows(kHome, "trs_rankcontent"), ElementsAre("medal1 " + other, "medal2 " + me));

    game.Open(kHome, "btn_rank");
    EXPECT_THAT(game.Rows(kRank, "trs_playerlist"), ElementsAre("medal1 " + other + " 3", "medal2 " + me + " 2"));
    EXPECT_EQ(OwnRow(), "medal2 " + me + " 2");
}

INSTANTIATE_TEST_SUITE_P(Languages, GuestsIn,
                         testing::Values(Guests{SystemLanguage::German, "Gast"},
                                         Guests{SystemLanguage::Chinese, "游客"}));

TEST(RankMainItem, ShowsAPlaceAndANameAsOneLine) {
    // The line starts inactive, so the update has to switch it on as well as fill it. Place 7 has
    // no medal and appears as a number.
    Driver driver;
    SceneObject& line = driver.Build(R"({"active": false, "components": {"Text": {}}})");
    RankMainItem{line, SceneObject::Create("list")}.UpdateUI({.name = "Ada"}, 7);
    EXPECT_EQ(line.Require<Text>().text, "7   Ada");
    EXPECT_TRUE(line.ActiveInHierarchy());
}

}  // namespace
