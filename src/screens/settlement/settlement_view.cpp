/*
 * Shows how a level ended, reports it and then unlocks the ways onward. The `Settlement` event
 * closes the fight view and opens this one, which locks the buttons and takes the stars away;
 * `UpdateUI` then stores the result, sends the report, fills the screen and starts three timers
 * that reveal the stars. The last timer or a skip sets `isCanOnclick`, without which the result
 * buttons do nothing. The level itself is read from `PlayerManager`, as the event does not carry
 * it.
 */
#include "screens/settlement/settlement_view.h"

#include <algorithm>
#include <array>

#include "ads/ad_mng.h"
#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/audio_controller.h"
#include "framework/player_prefs_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/str_utils.h"
#include "gameplay/character/player_entity.h"
#include "screens/shared/chapters.h"
#include "screens/shared/help_type.h"
#include "screens/shared/level_road.h"
#include "screens/shared/offer_chance.h"
#include "screens/shared/wording.h"

namespace {

constexpr int kTextWon = 22;
constexpr int kTextLost = 23;
constexpr int kTextReturn = 64;
constexpr int kTextRetry = 97;

/// A player who has lost a level more often than this, and never won it, is stuck.
constexpr int kLossesWithoutHelp = 2;

/// An earned star keeps its own row, and those after it, waiting this long.
struct RevealStep {
    TimerID timer;
    int ms;
};
constexpr std::array<RevealStep, 3> kReveal{{{TimerID::Conf1, 500}, {TimerID::Conf2, 800}, {TimerID::Conf3, 800}}};

int CurLevel() {
    return PlayerManager::Ins().CurLevel;
}

bool IsStuckAt(int level) {
    // With the limit at 2, a third loss without a star makes the player stuck. A level that has no
    // record does not count.
    return std::ranges::any_of(LocalPlayer().levelInfo, [level](const LevelInfoReceiveData& record) {
        return record.level == level && record.fail_count > kLossesWithoutHelp && record.stars == 0;
    });
}

}  // namespace

void UISettlementView::initUI() {
    BaseEuiView::initUI();
    trs_compelete = Element("trs_compelete");
    trs_failed = Element("trs_failed");
    trs_conflist = Element("trs_conflist");
    btn_stopanim = Element("btn_stopanim");
    txt_next = Element("btn_next txt_next");
    txt_level = Element("trs_info txt_level");
    txt_time = Element("trs_info txt_time");
    confItems = ConfItem::RowsOf(*trs_conflist);
    OnClose();

    SetCaption("txt_compelete", kTextWon);
    SetCaption("txt_fail", kTextLost);
    SetCaption("txt_sucagin", kTextRetry);
    SetCaption("txt_faiagin", kTextRetry);
    SetCaption("txt_return", kTextReturn);
    txt_next->text = Wording::NextButton(false);

    btn_stopanim->Require<Button>().onClick.Add([this] {
        btn_stopanim->SetActive(false);
        StopAnimator();
    });
    BindResultButton("btn_faiagin", [this] {
        // A refused start, for instance without stamina, leaves the buttons usable. Once a load
        // has begun they are locked.
        if (StartLevel(CurLevel())) OnClose();
    });
    BindResultButton("btn_sucagin", [] { StartLevel(CurLevel()); });
    BindResultButton("btn_next", [] {
        // On the last level a press does nothing, as there is no level to go on to.
        if (!IsLastLevel(CurLevel())) StartLevel(CurLevel() + 1);
    });
    BindResultButton("btn_return", LeaveLevel);
    BindResultButton("btn_close", LeaveLevel);
}

void UISettlementView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    OnClose();
    btn_stopanim->SetActive(true);
    trs_conflist->Require<Animator>().SetEnabled(true);  // A skip has switched it off.
}

void UISettlementView::UpdateUI(const LevelOutcome& shown) {
    const int level = CurLevel();
    // Stored first, because `Report`, `Earned` and the timers all read the result from here.
    result = shown;
    Log::Info(std::to_string(result.Stars()));
    txt_next->text = Wording::NextButton(IsLastLevel(level));
    txt_level->text = Chapters::Label(level);
    txt_time->text = Wording::Seconds(StrUtils::ParseFloat(result.time).value_or(0));
    AudioController::Ins().PlayBgm(BGMType::main);

    // The tests run from left to right, so the offer is rolled on a loss before the records are
    // searched. This comes ahead of `Report`, so `fail_count` is judged as it stood before this
    // result was sent.
    if (level != 0 && result.c1 == 0 && RollOffer(Offer::Help) && IsStuckAt(level)) {
        ViewManager::Ins().open(ViewDef::UIHelpView, {HelpType::SimpleLevel});
    }
    Report(level);

    // `Describe` sets the visibility of the second and third rows only, so the first has to be
    // shown here.
    for (ConfItem& row : confItems) row.SetActive(true);
    ConfItem::Describe(confItems, level);
    trs_compelete->SetActive(result.Won());
    trs_failed->SetActive(result.c1 == 0);
    if (const auto config = LevelConfig::Get(level); config && config->ad == 1 && result.Won()) {
        const auto immediate = [] { Log::Info("插页广告"); };
        AdMng::Ins().PlayInterstitialAd(AdsIndex::InterstitialAd, nullptr, "level_success", immediate);
    }
    StartReveal();
}

void UISettlementView::OnClose() {
    isCanOnclick = false;
    for (ConfItem& row : confItems) row.UpdateUI(0);
}

void UISettlementView::StopAnimator() {
    isCanOnclick = true;
    // Reveal timers that are still pending see this flag and return without playing their star.
    isStopAnimator = true;
    for (std::size_t row = 0; row < kReveal.size(); ++row) confItems.at(row).StopAnimator(Earned(row));
    // The animator is switched off before the scales are set, so that it cannot go on changing
    // them. A row caught halfway through the animation ends at full size.
    trs_conflist->Require<Animator>().SetEnabled(false);
    for (SceneObject* row : trs_conflist->Children()) row->SetLocalScale(Vec3{1});
}

void UISettlementView::BindResultButton(std::string_view name, Callback action) {
    OnClick(name, [this, action = std::move(action)] {
        // The flag is read at each press and not at binding, so one binding serves both the locked
        // and the unlocked state.
        if (isCanOnclick) action();
    });
}

void UISettlementView::Report(int level) const {
    Player& player = LocalPlayer();
    // The reply captures the player and not the view, so it does not depend on this screen still
    // being there.
    player.Settle(result.Stars(), level, StrUtils::IntToArr(result.c1, result.c2, result.c3), result.time, [&player] {
        // The home screen unlocks themes when the level list arrives, and needs the new highest level by then.
        player.InquirePlayerInfo([&player] { player.InquireLevelInfo(); });
        player.InquireRanksInfo();
        player.InquireRewardsInfo();
    });
    const int revives = player.CurrentEntity ? player.CurrentEntity->resurrectionCount : 0;
    // `FightId` was made by `StartLevel`, which ties this entry to the start entry of the same
    // attempt.
    player.WriteLevelEnd(level, PlayerManager::Ins().FightId, revives, result.time, result.Stars(), "end");
}

void UISettlementView::StartReveal() {
    isStopAnimator = false;
    int ms = 0;
    for (std::size_t row = 0; row < kReveal.size(); ++row) {
        // Only an earned star adds its wait, which relies on `Earned` being 0 or 1. The result 1,
        // 1, 1 gives 500, 1300 and 2100 ms; 1, 0, 1 gives 500, 500 and 1300 ms.
        ms += Earned(row) * kReveal[row].ms;
        // A timer left from an earlier reveal is dropped, so that it cannot fire into this one.
        TimerManager::Ins().KillTimer(kReveal[row].timer);
        TimerManager::Ins().SetTimer(kReveal[row].timer, ms, [this, row] {
            if (!isShow() || isStopAnimator) return;
            confItems.at(row).UpdateUI(Earned(row));
            TimerManager::Ins().KillTimer(kReveal[row].timer);
            // Only the last row goes on to unlock the buttons. Its wait is never shorter than that
            // of the others.
            if (row + 1 < kReveal.size()) return;
            isCanOnclick = true;
            btn_stopanim->SetActive(false);
        });
    }
}

int UISettlementView::Earned(std::size_t row) const {
    return std::array{result.c1, result.c2, result.c3}.at(row);
}

UISettlementViewController::UISettlementViewController() {
    RegisterEvent(EventDef::Settlement);
}

void UISettlementViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    const LevelOutcome result = LevelOutcome::Of(event);
    ViewManager::Ins().close(ViewDef::UIFightView);
    // Opening resets the stars and the button lock, so it must come before `UpdateUI`, which
    // starts the reveal.
    ViewManager::Ins().open(ViewDef::UISettlementView);
    settlementView.UpdateUI(result);

    const auto config = LevelConfig::Get(CurLevel());
    const bool mayAskForRating =
        result.Won() && config && config->evaluate == 1 && !PlayerPrefsManager::UserEvaluation();
    // The roll stands last, so it is made only for a player who may be asked.
    if (mayAskForRating && RollOffer(Offer::Rating)) ViewManager::Ins().open(ViewDef::UIUserEvaluationView);
}
