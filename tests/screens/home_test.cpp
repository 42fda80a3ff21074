/*
 * Plays the home screen, its top bar and its popups through HomeGame and reads the results back as
 * captions, texts and areas. An account's past is set up before Enter, because that is when the
 * client signs in. Cards filters the theme cards by a predicate such as Locked, Centred or
 * Shining, so a test can say which cards are in a state. The last two suites repeat in several
 * languages and window sizes, since both affect whether text fits.
 */
#include <atomic>

#include <gmock/gmock.h>

#include "data/player_manager.h"
#include "engine/anim/armature.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/str_utils.h"
#include "screens/home_game.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr ViewDef kHome = ViewDef::UIMainView;
constexpr ViewDef kLevels = ViewDef::UISelectLevelView;
constexpr ViewDef kBar = ViewDef::UITopInfoView;

/// The captions of the cards for which `holds` is true.
std::vector<std::string> Cards(const std::function<bool(SceneObject& card)>& holds) {
    std::vector<std::string> found;
    for (SceneObject* card : HomeGame::Element(kHome, "trs_scrollview").Children()) {
        if (holds(*card)) found.push_back(HomeGame::Read(*card));
    }
    return found;
}

bool Locked(SceneObject& card) {
    return card.FindPath("obj_lock")->ActiveSelf();
}

bool Centred(SceneObject& card) {
    return std::abs(card.LocalPosition().x) < 1;
}

// The tests expect this of the theme in the middle, and only while it is unlocked.
bool Shining(SceneObject& card) {
    return card.GetInChildren<Armature>()->IsPlaying();
}

std::vector<std::string> Backdrops() {
    std::vector<std::string> shown;
    for (const SceneObject* backdrop : HomeGame::Element(kHome, "trs_bg").Children()) {
        if (backdrop->ActiveSelf()) shown.push_back(backdrop->name);
    }
    return shown;
}

TEST(Home, ANewPlayerBrowsesTheThemesButCanStartOnlyTheFirst) {
    HomeGame game;
    game.Enter();
    EXPECT_THAT(Cards(Locked), UnorderedElementsAre("2.Glimmer Caverns", "3.Frostspire Keep"));
    EXPECT_THAT(Cards(Shining), ElementsAre("1.Mosswood Ruins"));
    EXPECT_THAT(Backdrops(), ElementsAre("img_mosswood"));

    game.Swipe(1);
    EXPECT_THAT(Cards(Centred), ElementsAre("2.Glimmer Caverns"));
    EXPECT_THAT(Cards(Shining), IsEmpty());
    EXPECT_THAT(Backdrops(), ElementsAre("img_caverns"));
    // The theme in the middle is locked, so Start must leave the home screen up.
    game.Open(kHome, "btn_start");
    EXPECT_TRUE(game.Shows(kHome));

    // The themes form a ring: the first swipe goes back from the second theme to the first, and
    // the next wraps round to the third.
    game.Swipe(-1);
    game.Swipe(-1);
    EXPECT_THAT(Backdrops(), ElementsAre("img_frostspire"));
    game.Swipe(1);
    game.Open(kHome, "btn_start");
    EXPECT_FALSE(game.Shows(kHome));
    EXPECT_FALSE(game.Shows(kBar));
    EXPECT_TRUE(game.Shows(kLevels));
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
}

// A forged win and what the home screen should make of it: the theme in the middle and the number
// of cards that stay locked.
struct Progress {
    int wonLevel;
    std::string centred;
    std::size_t lockedCards;
};

class HomeProgress : public testing::TestWithParam<Progress> {};

TEST_P(HomeProgress, OpensOnTheLastUnlockedThemeAndFillsInEarlierLevels) {
    HomeGame game;
    game.ForgeWin(GetParam().wonLevel, 2);
    game.Enter();

    EXPECT_THAT(Cards(Centred), ElementsAre(GetParam().centred));
    EXPECT_THAT(Cards(Shining), ElementsAre(GetParam().centred));
    EXPECT_EQ(Cards(Locked).size(), GetParam().lockedCards);
    const auto& levels = LocalPlayer().levelInfo;
    // The server holds one win, say of level 19, yet the client ends up with 19 entries. The first
    // has the 2 stars of the forged win, and the last is level 18, filled in with just its first
    // condition met.
    ASSERT_EQ(std::ssize(levels), GetParam().wonLevel);
    EXPECT_EQ(levels.front().stars, 2);
    EXPECT_EQ(levels.back().level, GetParam().wonLevel - 1);
    EXPECT_EQ(levels.back().condition, "[1,0,0]");

    game.Open(kHome, "btn_start");
    // The caption starts with the theme's number and a dot, so substr(2) turns "2.Glimmer Caverns"
    // into the bare name that the title contains.
    EXPECT_THAT(game.TextOf(kLevels, "img_title txt_title"), testing::HasSubstr(GetParam().centred.substr(2)));
}

// 19 and 20 lie on either side of the win that unlocks the second theme; at 60 no card is locked.
INSTANTIATE_TEST_SUITE_P(Levels, HomeProgress,
                         testing::Values(Progress{19, "1.Mosswood Ruins", 2}, Progress{20, "2.Glimmer Caverns", 1},
                                         Progress{60, "3.Frostspire Keep", 0}),
                         [](const auto& info) { return std::to_string(info.param.wonLevel); });

TEST(Home, AMissingCardIsLoggedAndLeavesTheOthers) {
    HomeGame game;
    // This text is no JSON, so the second theme's card cannot be loaded. Start must still work for
    // the first theme.
    game.AddAsset("Prefabs/UI/Normal/theme_caverns.json", "broken");
    game.Enter();
    EXPECT_TRUE(game.Logged("UpdateTheme Resources Load is null :theme_caverns"));
    EXPECT_THAT(game.Rows(kHome, "trs_scrollview"), ElementsAre("1.Mosswood Ruins"));
    game.Open(kHome, "btn_start");
    EXPECT_FALSE(game.Shows(kHome));
}

TEST(Home, WithoutAnAccountEveryButtonIsHarmless) {
    HomeGame game{{.localTables = true}};
    game.Enter();
    for (const char* button : {"btn_start", "btn_friend", "btn_share", "btn_rank"}) game.Open(kHome, button);
    EXPECT_TRUE(game.Shows(kHome));
    EXPECT_THAT(game.Rows(ViewDef::UIRankView, "trs_playerlist"), IsEmpty());
    EXPECT_THAT(game.LogLines(LogLevel::exception), IsEmpty());
}

TEST(Home, ReportsWhichButtonsAreUsed) {
    HomeGame game;
    game.Enter();
    game.Tap(kHome, "btn_friend");
    game.Tap(kHome, "btn_share");
    for (const auto& [button, opened] : {std::pair{"btn_rank", ViewDef::UIRankView},
                                         {"btn_set", ViewDef::UISettingView},
                                         {"btn_turntable", ViewDef::UITurntableView},
                                         {"btn_store", ViewDef::UIShopView},
                                         {"btn_start", kLevels}}) {
        game.Open(kHome, button);
        // Each view is closed before the next tap on the home screen. The player plate must be
        // back by then, since the shop and the level list take it away.
        game.Open(opened, "btn_close");
        EXPECT_TRUE(game.Visible(kBar, "trs_player")) << button;
    }
    game.ExpectReports("write_home", {"clickArea"}, {"Friend", "Share", "Rank", "Set", "Store", "Start"});
}

TEST(Home, TheTestPanelIsHiddenAndStartsALevelByItsNumberForFree) {
    HomeGame game;
    game.Enter();
    EXPECT_FALSE(game.Visible(kHome, "trs_test"));
    game.Element(kHome, "trs_test").SetActive(true);
    const auto enter = [&](std::string_view text) {
        game.Tap(kHome, "inp_Level");
        game.Type(text);
        game.Tap(kHome, "btn_Enter");
        return ScenesManager::Ins().isLoadIng;
    };
    EXPECT_FALSE(enter(""));
    EXPECT_FALSE(enter("2x"));
    // The field still holds 2x, and the next text would be typed after it.
    game.Element<InputField>(kHome, "inp_Level").SetValue("");
    ASSERT_TRUE(enter("2"));
    game.WaitForScene(SceneMark::Game);
    EXPECT_EQ(PlayerManager::Ins().CurLevel, 2);
    // 30 is what a new account starts with, so the panel charged no stamina.
    EXPECT_EQ(LocalPlayer().Hp, 30);
}

TEST(TopBar, ShowsTheAccountAndMakesRoomInTheShop) {
    HomeGame game;
    game.Enter();
    EXPECT_EQ(game.TextOf(kBar, "txt_name"), "Guest 1");
    EXPECT_EQ(game.TextOf(kBar, "txt_countjinbi"), "500");
    EXPECT_EQ(game.TextOf(kBar, "txt_counttili"), "30");
    EXPECT_EQ(game.TextOf(kBar, "txt_time"), "");
    EXPECT_EQ(game.Element<UiRect>(kBar, "img_bg").Area().Size(), Vec2(StrUtils::GetFontlen("Guest 1") + 120, 48));

    game.Open(kHome, "btn_store");
    EXPECT_FALSE(game.Shows(kHome));
    EXPECT_FALSE(game.Visible(kBar, "trs_player"));
    EXPECT_TRUE(game.Visible(kBar, "txt_countjinbi"));
}

TEST(TopBar, CountsDownToTheNextStaminaAndThenAsksForIt) {
    // The test moves the server's clock by hand, in seconds. The variable is atomic so that it may
    // be read on another thread meanwhile.
    std::atomic<int> passed = 0;
    HomeGame game{
        {.serverClock = [&] { return std::chrono::sys_days{20000 * std::chrono::days{1}} + passed.load() * 1s; }}};
    game.RegisterSelf().SpendStamina(2);
    // Two stamina were spent at second 0 and a point takes 120 seconds to return, so signing in at
    // second 60 leaves one minute on the countdown.
    passed = 60;
    game.Enter();
    EXPECT_EQ(game.TextOf(kBar, "txt_counttili"), "28");

    // The server's clock moves to second 120 before the countdown runs out. When the client then
    // asks, the point is due: 28 becomes 29, and with one still missing the display starts again
    // from two minutes.
    passed = 120;
    for (const char* shown : {"00:00:03", "00:00:02", "00:00:01", ""}) {
        ASSERT_TRUE(game.RunUntil([&] { return game.TextOf(kBar, "txt_time") == shown; }, 65s)) << shown;
    }
    game.Await([&] { return game.TextOf(kBar, "txt_counttili") == "29"; });
    EXPECT_EQ(game.TextOf(kBar, "txt_time"), "00:02:00");
}

TEST(TopBar, EachOfferPaysForAnAdAndThenGoes) {
    HomeGame game;
    // With no stamina left, the attempt to start a level below is turned down and opens the help
    // view instead. Once that is given up, both offers are there to be tapped in the top bar.
    game.RegisterSelf().SpendStamina(30);
    game.Enter();
    EXPECT_FALSE(game.Visible(kBar, "btn_addtili"));
    EXPECT_FALSE(game.Visible(kBar, "btn_addjinbi"));

    game.Open(kHome, "btn_start");
    game.Tap(game.Element(kLevels, "trs_levellist").GetInChildren<Button>()->Owner());
    game.Run(0.5s);
    Random::Seed(1);  // One roll in a hundred would fail.
    game.Open(kLevels, "btn_start");
    game.Open(ViewDef::UIHelpView, "btn_giveup");
    game.Open(kLevels, "btn_closelevelinfo");
    game.Open(kLevels, "btn_close");

    game.Tap(kBar, "btn_addtili");
    game.WatchAd();
    // Stamina goes from 0 to 10 here, and the coins below from 500 to 5500. Each offer has to
    // vanish once it has paid.
    game.Await([&] { return game.TextOf(kBar, "txt_counttili") == "10"; });
    EXPECT_FALSE(game.Visible(kBar, "btn_addtili"));
    EXPECT_FALSE(game.Visible(kBar, "img_tiliadd"));

    game.Tap(kBar, "btn_addjinbi");
    game.WatchAd();
    game.Await([&] { return game.TextOf(kBar, "txt_countjinbi") == "5500"; });
    EXPECT_FALSE(game.Visible(kBar, "btn_addjinbi"));
    EXPECT_FALSE(game.Visible(kBar, "img_goldadd"));
    game.ExpectReports("write_btn", {"type", "area"},
                       {"show hp_buy", "show gold_buy", "click hp_buy", "click gold_buy"});
}

struct LongName {
    SystemLanguage language;
    Size windowSize;
    std::string piece;
};

class LongNames : public testing::TestWithParam<LongName> {};

TEST_P(LongNames, TakeNoMoreRoomThanTheirPlaces) {
    // Both pieces are 21 bytes long in UTF-8, so 9524 repeats make a name of 200004 bytes, far too
    // long for its places on screen.
    constexpr std::size_t kNameBytes = 200'000;
    HomeGame game{{.language = GetParam().language, .windowSize = GetParam().windowSize}};
    // One win puts this player in the ranking beside Ada, which gives both lists two rows.
    game.RegisterSelf().Play(1, 1, 1);
    game.AddRival("Ada", 2);
    game.Enter();

    std::string name;
    while (name.size() < kNameBytes) name += GetParam().piece;
    Player& me = LocalPlayer();
    // The name is changed in the client's own data, so the events below are needed to make the bar
    // and the lists draw it.
    me.Name = name;
    for (RankReceiveData& row : me.rankinfo.ranklist) row.name = name;
    EventMgrHelper::Ins().PushEvent(EventDef::AttributeChange);
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateRank);
    game.Run(1s);
    game.Open(kHome, "btn_rank");

    const Rect plate = game.Element<UiRect>(kBar, "trs_player img_bg").WorldArea();
    EXPECT_LT(plate.max.x, game.Element<UiRect>(kBar, "trs_info trs_tili").WorldArea().min.x);
    // Six bytes are six letters of the English piece, or two whole characters of the Chinese one
    // at three bytes each, so the cut splits no character.
    const std::string start = GetParam().piece.substr(0, 6);
    std::vector<Text*> names = {&game.Element<Text>(kBar, "trs_player txt_name"),
                                &game.Element<Text>(ViewDef::UIRankView, "trs_self txt_selfname")};
    for (SceneObject* list :
         {&game.Element(kHome, "trs_rankcontent"), &game.Element(ViewDef::UIRankView, "trs_playerlist")}) {
        for (SceneObject* row : list->Children()) {
            if (row->ActiveSelf()) names.push_back(&ObjUtils::RequireChild(*row, "txt_name").As<Text>());
        }
    }
    // Two labels, two rows on the home screen and two in the rank view. Without this count an
    // empty list would slip through the loop below unnoticed.
    EXPECT_EQ(names.size(), 2u + 2u + 2u);
    for (const Text* shown : names) {
        SCOPED_TRACE(ObjUtils::GetPath(shown->Owner()));
        EXPECT_FALSE(shown->Overflows());
        EXPECT_TRUE(shown->text.starts_with(start));
        EXPECT_TRUE(shown->text.ends_with("…"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LongNames,
                         testing::Values(LongName{SystemLanguage::English, {1024, 768}, "Wilhelmina Brombeere "},
                                         LongName{SystemLanguage::Chinese, {1280, 720}, "很长很长的名字"}),
                         [](const auto& test) {
                             return test.param.language == SystemLanguage::English ? "English" : "Chinese";
                         });

/// Nothing overflows, and each button of the screen is on it, uncovered and as large as a thumb.
void ExpectUsable(ViewDef id) {
    constexpr float kThumb = 71.5f;
    EXPECT_THAT(HomeGame::OverflowingTexts(), IsEmpty());
    for (const Button* button : HomeGame::View(id).Frame->GetAllInChildren<Button>()) {
        const SceneObject& object = button->Owner();
        SCOPED_TRACE(ObjUtils::GetPath(object));
        const Vec2 size = object.Require<UiRect>().WorldArea().Size();
        // The shorter side counts: a button of 300 by 60 fails although it is wide.
        EXPECT_GE(std::min(size.x, size.y), kThumb);
        const auto hits = EventSystem::RaycastAll(HomeGame::ScreenPoint(object));
        // On an empty list ASSERT leaves this function before front() is called.
        ASSERT_FALSE(hits.empty());
        // The topmost hit may be a child of the button, such as its caption, so the button is
        // looked up through the parents. Anything foreign on top gives a different result and
        // fails.
        EXPECT_EQ(hits.front()->GetInParent<Button>(), button);
    }
}

class HomeLayouts : public testing::TestWithParam<std::pair<SystemLanguage, Size>> {};

TEST_P(HomeLayouts, EveryTextFitsAndEveryButtonCanBeHit) {
    HomeGame game{{.language = GetParam().first, .windowSize = GetParam().second}};
    game.AddRival("Wilhelmina Brombeere", 4);
    game.Enter();
    ExpectUsable(kHome);
    for (const ViewDef popup :
         {ViewDef::UIRankView, ViewDef::UISettingView, ViewDef::UITurntableView, ViewDef::UIUserEvaluationView}) {
        ViewManager::Ins().open(popup);
        game.Run(1s);
        ExpectUsable(popup);
        // The store button lies beneath the popup. If the tap got through, the shop would open and
        // hide the home screen.
        game.Tap(kHome, "btn_store");
        EXPECT_TRUE(game.Shows(kHome)) << NameOf(popup) << " lets a tap through";
        ViewManager::Ins().close(popup);
    }
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeLayouts,
                         testing::Values(std::pair{SystemLanguage::English, Size{1280, 720}},
                                         std::pair{SystemLanguage::Chinese, Size{1680, 720}},
                                         std::pair{SystemLanguage::Spanish, Size{1024, 768}},
                                         std::pair{SystemLanguage::German, Size{1280, 720}}));

}  // namespace
