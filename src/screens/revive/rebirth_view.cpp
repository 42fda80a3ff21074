/*
 * Decides at a level's end between settlement and a chance to revive, and runs that chance. The
 * controller settles a win or a used-up allowance at once; otherwise it starts a countdown, with
 * the popup open if the roll allows it. The `Countdown` object stands for the current chance: gold
 * and ad callbacks are tied to its life, so destroying it in `Withdraw` cancels them. Revival,
 * giving up and leaving the level all end in `Withdraw`.
 */
#include "screens/revive/rebirth_view.h"

#include "ads/ad_mng.h"
#include "data/player_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/tips.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"
#include "screens/shared/offer_chance.h"

namespace {

constexpr int kPrice = 20;
constexpr int kMostRevives = 2;
constexpr int kSeconds = 10;
constexpr int kTickMs = 1000;
constexpr const char* kArea = "rebirth";

constexpr int kTextTitle = 61;
constexpr int kTextWords = 62;
constexpr int kTextFree = 32;
constexpr int kTextNotEnoughGold = 80;

}  // namespace

void UIRebirthView::initUI() {
    BaseEuiView::initUI();
    txt_time = Element("img_bg txt_time");
    img_round = Element("img_roundbg img_round");
    SetCaption("txt_title", kTextTitle);
    SetCaption("txt_words", kTextWords);
    SetCaption("btn_ad txt_ad", kTextFree);
    Element("btn_gold txt_gold").As<Text>().text = std::to_string(kPrice);
    OnClick("btn_gold", [this] { ReviveForGold(); });
    OnClick("btn_ad", [this] { ReviveForAd(); });
    OnClick("btn_close", [this] { GiveUp(); });
}

void UIRebirthView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    t = kSeconds;
    txt_time->text = std::to_string(t);
    ring = 1;
}

void UIRebirthView::Update() {
    if (!countdown) return;
    if (!Counting()) return Withdraw();
    ring -= Time::Delta() / (kSeconds + 1);  // The 0 is shown for a second too.
    img_round->OwnMaterial().SetFloat("_Fill", ring);
}

void UIRebirthView::UpdateUI(const LevelOutcome& result) {
    // Replacing the object also disarms callbacks that belong to an earlier countdown.
    countdown = std::make_unique<Countdown>();
    countdown->result = result;
    countdown->level = GameScene::Current();
    // The timer has a fixed id, so the old one is stopped before it is set again.
    TimerManager::Ins().KillTimer(TimerID::rebirthDown);
    TimerManager::Ins().SetTimer(TimerID::rebirthDown, kTickMs, [this] { Tick(); });
}

void UIRebirthView::Withdraw() {
    TimerManager::Ins().KillTimer(TimerID::rebirthDown);
    countdown = nullptr;
    onClose();
}

// Looks at the level the countdown began in, not at whichever is current now.
bool UIRebirthView::Counting() const {
    return countdown && countdown->level && countdown->level->isStart;
}

bool UIRebirthView::Paying() const {
    return countdown && countdown->paying;
}

void UIRebirthView::Tick() {
    // From 10, ten ticks lead to 0, and the eleventh gives up.
    if (t <= 0) {
        if (Paying()) return;  // It ends once the payment has been refused.
        GiveUp();
    }
    txt_time->text = std::to_string(--t);
}

void UIRebirthView::ReviveForGold() {
    if (!Counting() || Paying()) return;
    if (LocalPlayer().Gold < kPrice) return ShowPrompt(TextTips{.strWords = kTextNotEnoughGold});
    // Set before the request goes out, so that another click on either offer is turned away while
    // the reply is pending.
    countdown->paying = true;
    // `Revival` is called now, which ties it to this countdown. The inquiry stands outside that
    // guard and is sent even if the countdown has ended by the time the reply comes.
    const auto revive = [revive = Revival()] {
        LocalPlayer().InquirePlayerInfo();  // The next offer must know what is left.
        revive();
    };
    // A refusal reopens the offers, and does nothing if this countdown is already gone.
    LocalPlayer().GoldResurrection(kPrice, revive, WhileAlive(*countdown, [this] { countdown->paying = false; }));
}

void UIRebirthView::ReviveForAd() {
    if (!Counting() || Paying()) return;
    LocalPlayer().WriteAdvBtn("click", kArea);
    // `paying` stays false here, so the countdown may run out during the ad; the revival then has
    // no effect.
    const Callback revive = Revival();
    const auto immediate = [revive] {
        revive();
        Log::Info("复活次数" + std::to_string(LocalPlayer().CurrentEntity->resurrectionCount));
    };
    AdMng::Ins().PlayRewardedAd(AdsIndex::Rebirth, revive, kArea, immediate);
}

Callback UIRebirthView::Revival() {
    return WhileAlive(*countdown, [this] {
        if (!Counting()) return;
        // Copied out first, because `Withdraw` destroys the countdown that holds it.
        const Ref<GameScene> level = countdown->level;
        ++LocalPlayer().CurrentEntity->resurrectionCount;
        Withdraw();
        level->Resurrection();
    });
}

void UIRebirthView::GiveUp() {
    if (Paying()) return;  // The gold may have been taken already.
    // The result lives in the countdown, so it must be pushed before `Withdraw`. If the level is
    // no longer running, nothing is settled.
    if (Counting()) countdown->result.PushSettlement();
    Withdraw();
}

UIRebirthViewController::UIRebirthViewController() {
    RegisterEvent(EventDef::Rebrith);
}

void UIRebirthViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    const GameScene* level = GameScene::Current();
    if (!level || !level->isStart) return;  // It was left while the event was on its way.

    const LevelOutcome result = LevelOutcome::Of(event);
    // Deaths after 0 or 1 revivals get a chance; after 2 the level is settled.
    if (result.Won() || LocalPlayer().CurrentEntity->resurrectionCount >= kMostRevives) {
        // Stops an earlier countdown, which could otherwise settle the level a second time.
        rebirthView.Withdraw();
        return result.PushSettlement();
    }
    if (RollOffer(Offer::Revive)) {
        LocalPlayer().WriteAdvBtn("show", kArea);
        ViewManager::Ins().open(ViewDef::UIRebirthView);
    }
    // Runs even when the roll fails: the hidden countdown is then what brings the settlement.
    rebirthView.UpdateUI(result);
}
