/*
 * Checks that progress, purchases and settings outlast the game when it starts again on the same
 * data folder. The first evening is played in a child process, mostly by touch, and leaves its
 * results in the folder. The test's own process then opens a second evening there and compares
 * records, gold, switches and the equipped wares with what the first one did.
 */
#include <gmock/gmock.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "framework/player_prefs_manager.h"
#include "gameplay/character/player_entity.h"
#include "support/game_session.h"
#include "support/seeded_account.h"

namespace {

using enum ViewDef;

constexpr int kFirstWare = 1;
/// The start, an ad and the first chest, less the first skin and the first trail.
constexpr int kGoldLeft = 500 + 5000 + 200 - 800 - 400;

/// One evening with the game on a data folder that outlasts it.
class Evening : public GameSession {
public:
    explicit Evening(const std::filesystem::path& folder) : GameSession({.dataFolder = folder}) {
        SignIn();
        Run(1s);
    }

    // Waits until the element is active and then lets 0.6 seconds pass before the tap and again
    // after it, so calls can follow one another without waits between them.
    void Touch(ViewDef view, std::string_view names) {
        Await([&] { return Element(view, names).ActiveInHierarchy(); }, names);
        Run(0.6s);
        Tap(view, names);
        Run(0.6s);
    }

    static SceneObject& FirstChest() { return Element(UISelectLevelView, "img_tiao").GetInChildren<Button>()->Owner(); }

    void EnterFirstLevel() {
        Tap(Element(UISelectLevelView, "trs_levellist").GetInChildren<Button>()->Owner());
        Touch(UISelectLevelView, "btn_start");
        WaitForScene(SceneMark::Game);
        Run(0.5s);
    }
};

void PlayTheFirstEvening(const std::filesystem::path& folder) {
    Evening game(folder);
    SeededAccount account(game);
    // Levels 1 to 3 get three stars and level 4 gets two, so a lost or misplaced record shows in
    // the list 3, 3, 3, 2.
    account.Play(1, 3, 3);
    account.Play(4, 4, 2);
    account.GrantGold();
    account.Refresh();

    game.Touch(UIMainView, "btn_set");
    for (const char* control : {"btn_music", "btn_sound"}) game.Touch(UISettingView, control);
    const Rect slider = game.Element<UiRect>(UISettingView, "sli_joyvalue").WorldArea();
    // Ends 50 units beyond the right edge, so the slider reaches its full value of 1 whatever the
    // exact width of its handle.
    game.Drag(Canvas::WorldToScreen(slider.Center()), Canvas::WorldToScreen(slider.max + Vec2{50, 0}));
    game.Touch(UISettingView, "btn_close");

    game.Touch(UIMainView, "btn_store");
    for (const char* shelf : {"btn_skinshop", "btn_smearshop"}) {
        game.Touch(UIShopView, shelf);
        game.Touch(UIShopView, "btn_buy");
        game.Touch(UICommonPromptView, "btn_determine");
        game.Touch(UIReceiveView, "btn_close");
        game.Touch(UIShopView, "btn_use");
    }
    // The folder must not be left before the choice of the trail has arrived in the player's data.
    game.Await([] { return LocalPlayer().CurrentSmearID == kFirstWare; }, "the trail");
    game.Touch(UIShopView, "btn_close");

    ViewManager::Ins().open(UIUserEvaluationView);
    game.Touch(UIUserEvaluationView, "btn_determine");

    game.Touch(UIMainView, "btn_start");
    game.Tap(game.FirstChest());
    game.Touch(UIReceiveView, "btn_no");
    game.EnterFirstLevel();
    game.Touch(UIGuideView, "btn_close");
}

}  // namespace

TEST(Restart, AllThatAPlayerHasEarnedBoughtAndChosenIsStillThere) {
    // Outlives both evenings. The child ends through std::exit, which destroys no local objects of
    // this function, so its copy of this one does not run its destructor.
    const TempFolder data;
    // In a child, since a process can hold only one game.
    ASSERT_EXIT((PlayTheFirstEvening(data.Path()), std::exit(0)), testing::ExitedWithCode(0), "");

    Evening game(data.Path());
    const Player& player = LocalPlayer();
    std::vector<int> stars;
    for (const LevelInfoReceiveData& record : player.levelInfo) stars.push_back(record.stars);
    EXPECT_THAT(stars, testing::ElementsAre(3, 3, 3, 2));
    // 5,700 earned less 1,200 spent makes 4,500.
    EXPECT_EQ(game.TextOf(UITopInfoView, "txt_countjinbi"), std::to_string(kGoldLeft));
    EXPECT_EQ(std::ranges::count(player.characterList, kFirstWare, &SkinReceiveData::skinId), 1);
    EXPECT_EQ(std::ranges::count(player.smearsList, kFirstWare, &SmearReceiveData::smearId), 1);
    EXPECT_EQ(player.CurrentSmearID, kFirstWare);
    EXPECT_TRUE(PlayerPrefsManager::UserEvaluation());

    game.Touch(UIMainView, "btn_set");
    EXPECT_FALSE(game.Element(UISettingView, "img_onmusic").ActiveSelf());
    EXPECT_FALSE(game.Element(UISettingView, "img_onsound").ActiveSelf());
    EXPECT_FLOAT_EQ(game.Element<Slider>(UISettingView, "sli_joyvalue").Value(), 1);
    game.Touch(UISettingView, "btn_close");

    game.Touch(UIMainView, "btn_start");
    // A chest that has been opened once must not pay again.
    EXPECT_FALSE(game.FirstChest().Require<Button>().interactable);
    game.EnterFirstLevel();
    EXPECT_FALSE(game.Shows(UIGuideView));
    EXPECT_EQ(player.CurrentEntity->config->id, kFirstWare);
    // Comes last, since with music and sound switched off the whole second evening has to be
    // silent.
    EXPECT_THAT(game.sounds, testing::IsEmpty());
}
