/*
 * Mirrors the player's attributes in the top bar and runs the stamina countdown and the two ad
 * offers. AttributeChange leads to UpdateInfo and on to UpdateHp, which restarts the timer; when
 * the time runs out, OnHpTick asks for the player's info again. The remaining time lives in the
 * shared local player, so the view keeps no copy of it. BtnHpNum rolls the offers, and a watched
 * ad takes its own offer away.
 */
#include "screens/home/top_info_view.h"

#include "ads/ad_mng.h"
#include "data/player_manager.h"
#include "data/web/load_utils.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/offer_chance.h"
#include "screens/shared/wording.h"

namespace {

// The two offers' names in telemetry.
constexpr const char* kHpArea = "hp_buy";
constexpr const char* kGoldArea = "gold_buy";

constexpr int kNamePadding = 120;  // Room for the avatar and the plate's round end.
/// Keeps the plate clear of the counters on the narrowest screen.
constexpr int kLongestNameWidth = 300;
constexpr int kNamePlateHeight = 48;
constexpr int kHpTickMs = 1000;

}  // namespace

void UITopInfoView::AdOffer::Show(bool shown) const {
    button->SetActive(shown);
    mark->SetActive(shown);
}

void UITopInfoView::initUI() {
    BaseEuiView::initUI();
    trs_player = Element("trs_player");
    img_bg = Element("trs_player img_bg");
    img_icon = Element("trs_player img_bg img_iconbg img_icon");
    txt_name = Element("trs_player txt_name");
    txt_counttili = Element("trs_info trs_tili img_tilibg txt_counttili");
    txt_time = Element("img_tilibg txt_time");
    hpOffer = {Element("img_tilibg btn_addtili"), Element("img_tilibg img_tiliicon img_tiliadd")};
    txt_countjinbi = Element("trs_info trs_jinbi img_jinbibg txt_countjinbi");
    goldOffer = {Element("img_jinbibg btn_addjinbi"), Element("img_jinbibg img_jinbiicon img_goldadd")};

    Element("txt_name btn_changename")->SetActive(false);
    hpOffer.button->Require<Button>().onClick.Add([this] { OnAddHpClick(); });
    goldOffer.button->Require<Button>().onClick.Add([this] { OnAddGoldClick(); });
    // Offers stay hidden until BtnHpNum brings a roll.
    hpOffer.Show(false);
    goldOffer.Show(false);
}

void UITopInfoView::UpdateInfo() {
    const Player& player = LocalPlayer();
    txt_name->text = Wording::NameWithin(player.Name, kLongestNameWidth);
    txt_countjinbi->text = std::to_string(player.Gold);
    txt_counttili->text = std::to_string(player.Hp);
    // Measured on the shortened name just set: a width of 200 gives a plate of 320.
    img_bg->SetSize({StrUtils::GetFontlen(txt_name->text) + kNamePadding, kNamePlateHeight});
    LoadUtils::SetImage(player.Icon, *img_icon);
    Log::Info("头像=" + player.Icon);
    UpdateHp();
}

void UITopInfoView::UpdateHp() {
    Log::Info("更新体力倒计时");
    const int seconds = LocalPlayer().Hp_Time;
    // Nothing to count: the text goes and no timer is started.
    if (seconds <= 0) return txt_time->text.clear();
    txt_time->text = StrUtils::formatDuring(seconds);
    // The running timer goes first, so that Hp_Time loses one per second however often attributes
    // change.
    TimerManager::Ins().KillTimer(TimerID::hpDown);
    TimerManager::Ins().SetTimer(TimerID::hpDown, kHpTickMs, [this] { OnHpTick(); });
}

void UITopInfoView::OnHpTick() {
    Player& player = LocalPlayer();
    // The text is written before the second is taken off: from 2, the ticks show 2 and 1, and the
    // third clears the text.
    if (player.Hp_Time > 0) {
        txt_time->text = StrUtils::formatDuring(player.Hp_Time);
        --player.Hp_Time;
        return;
    }
    txt_time->text.clear();
    // Stopped before asking, so a slow reply does not bring a new request every second.
    TimerManager::Ins().KillTimer(TimerID::hpDown);
    player.InquirePlayerInfo();  // The reply starts the next countdown.
}

void UITopInfoView::SystemBtnNum() {
    // One roll decides for both, so they show or hide together, and only a shown pair is noted.
    const bool offered = RollOffer(Offer::TopBarAd);
    hpOffer.Show(offered);
    goldOffer.Show(offered);
    if (!offered) return;
    LocalPlayer().WriteAdvBtn("show", kHpArea);
    LocalPlayer().WriteAdvBtn("show", kGoldArea);
}

void UITopInfoView::SetPlayerIconActive(int active) {
    trs_player->SetActive(active == 1);
}

void UITopInfoView::OnAddHpClick() {
    // Runs when AdUpdateHp calls back, so the button stays until then.
    const auto onGranted = [this] {
        hpOffer.Show(false);
        LocalPlayer().InquirePlayerInfo();
    };
    const auto onWatched = [onGranted] { LocalPlayer().AdUpdateHp(onGranted); };
    // Makes the same AdUpdateHp call but leaves the offer as it is.
    const auto immediate = [] { LocalPlayer().AdUpdateHp([] { LocalPlayer().InquirePlayerInfo(); }); };
    // Written at the tap, before the ad is requested, so it counts taps and not finished ads.
    LocalPlayer().WriteAdvBtn("click", kHpArea);
    AdMng::Ins().PlayRewardedAd(AdsIndex::MainAddHp, onWatched, kHpArea, immediate);
}

void UITopInfoView::OnAddGoldClick() {
    const auto onWatched = [this] {
        // Unlike stamina, the offer goes before UpdateGold is called, with no callback to wait
        // for.
        goldOffer.Show(false);
        LocalPlayer().UpdateGold();
    };
    const auto immediate = [] { LocalPlayer().UpdateGold(); };
    LocalPlayer().WriteAdvBtn("click", kGoldArea);
    AdMng::Ins().PlayRewardedAd(AdsIndex::MainAddGold, onWatched, kGoldArea, immediate);
}

UITopInfoViewController::UITopInfoViewController() {
    RegisterEvent(EventDef::AttributeChange);
    RegisterEvent(EventDef::BtnHpNum);
    RegisterEvent(EventDef::SetPlayerIcon);
}

void UITopInfoViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id == EventDef::AttributeChange) {
        topinfoView.UpdateInfo();
    } else if (id == EventDef::BtnHpNum) {
        topinfoView.SystemBtnNum();
    } else if (id == EventDef::SetPlayerIcon) {
        topinfoView.SetPlayerIconActive(event.IntParam0);
    }
}
