/*
 * Fills one dialog for two situations and ties its use button to a rewarded ad. On opening, the
 * HelpType goes to UpdateUI, which picks a Mode for texts, animation and telemetry and wires the
 * buttons anew. The Watch methods then hand the ad two callbacks, one that also writes the click
 * and one that does not.
 */
#include "screens/help/help_view.h"

#include "ads/ad_mng.h"
#include "data/player_manager.h"
#include "engine/anim/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/scenes_manager.h"
#include "framework/utils/str_utils.h"

namespace {

/// The numbers are text ids; the areas name the button and the ad in telemetry.
struct Mode {
    int title, words, use;
    const char* animation;
    const char* buttonArea;
    const char* adArea;
};

// The blank after "help" is part of the name that the server knows.
constexpr Mode kStuck{65, 66, 19, "kaguanjiuzhu", "help", "help "};
constexpr Mode kTired{77, 87, 52, "tilibuzu", "hp_buy_tip", "hp_buy_tip"};
constexpr int kTextGiveUp = 67;

}  // namespace

void UIHelpView::initUI() {
    BaseEuiView::initUI();
    txt_title = Element("img_bg txt_title");
    txt_words = Element("img_bg txt_words");
    btn_giveup = Element("img_bg btn_giveup");
    txt_giveup = Element("btn_giveup txt_giveup");
    btn_use = Element("img_bg btn_use");
    txt_use = Element("btn_use txt_use");
    character_biaoqing = Element("character_biaoqing");
}

void UIHelpView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    UpdateUI(args.Param<HelpType>(0));
}

void UIHelpView::UpdateUI(HelpType type) {
    // Handlers are added again on each open; without clearing, one tap would run those of earlier
    // openings too.
    btn_giveup->onClick.Clear();
    btn_use->onClick.Clear();
    const bool stuck = type == HelpType::SimpleLevel;
    // Another type leaves the texts as they were and both buttons without a handler.
    if (!stuck && type != HelpType::HpNotEnough) return;

    const Mode& mode = stuck ? kStuck : kTired;
    LocalPlayer().WriteAdvBtn("show", mode.buttonArea);
    txt_title->text = StrUtils::GetStr(mode.title);
    txt_words->text = StrUtils::GetStr(mode.words);
    txt_giveup->text = StrUtils::GetStr(kTextGiveUp);
    txt_use->text = StrUtils::GetStr(mode.use);
    character_biaoqing->Play(mode.animation);
    btn_giveup->onClick.Add([this] { onClose(); });
    btn_use->onClick.Add([this, stuck] { stuck ? WatchForEasierTry() : WatchForStamina(); });
}

void UIHelpView::WatchForEasierTry() {
    // Loads the current level again with isDull set; both callbacks end here.
    const auto replay = [this] {
        onClose();
        ScenesManager::Ins().LoadScene(SceneMark::Game, PlayerManager::Ins().CurLevel, /*isDull=*/true);
    };
    // replay is captured by value, as the ad can end after this method has returned.
    const auto onWatched = [replay] {
        LocalPlayer().WriteAdvBtn("click", kStuck.buttonArea);
        // At zero stamina this update is skipped, yet the replay still follows.
        if (LocalPlayer().Hp > 0) LocalPlayer().UpdatePlayerHp(1);
        replay();
    };
    AdMng::Ins().PlayRewardedAd(AdsIndex::Help, onWatched, kStuck.adArea, replay);
}

void UIHelpView::WatchForStamina() {
    // The view closes only once AdUpdateHp calls back, after asking for fresh player info.
    const auto refill = [this] {
        LocalPlayer().AdUpdateHp([this] {
            LocalPlayer().InquirePlayerInfo();
            onClose();
        });
    };
    const auto onWatched = [refill] {
        LocalPlayer().WriteAdvBtn("click", kTired.buttonArea);
        refill();
    };
    AdMng::Ins().PlayRewardedAd(AdsIndex::MainAddHp, onWatched, kTired.adArea, refill);
}
