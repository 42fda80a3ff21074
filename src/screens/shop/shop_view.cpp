/*
 * Runs the shop screen: two shelves, one row of buttons and the requests behind them. `initUI`
 * binds the elements, rolls the ad offer, fills both shelves and sets the buttons. From then on
 * each action takes the active shelf's `WareKind`, whose member pointers lead to the right
 * `Player` fields and calls, so skins and trails share all the code here. Replies refresh the
 * player's data or the buttons, and the controller does the same for the countdowns and buttons
 * when one of its two events arrives.
 */
#include "screens/shop/shop_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/player_manager.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/app.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/ui/tips.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/offer_chance.h"

using StrUtils::GetStr;

namespace {

constexpr int kTextFree = 18;
constexpr int kTextUse = 19;
constexpr int kTextInUse = 20;
constexpr int kTextTooLittleGold = 27;
constexpr int kTextConfirmPurchase = 42;
constexpr int kTextReceived = 49;
constexpr int kTextUseLoan = 71;
constexpr int kTextLoanInUse = 72;
constexpr int kTextWonInLevels = 93;
constexpr int kTextLoanLength = 94;

/// What the request for a loan gives as its price.
constexpr int kLoanMoney = 1;

}  // namespace

void UIShopView::initUI() {
    BaseEuiView::initUI();
    InitShelf(skins, "trs_skinscrollview", "btn_skinshop", "img_skin");
    InitShelf(trails, "trs_smearscrollview", "btn_smearshop", "img_smear");
    trs_roleitem = Element("trs_skinscrollview trs_roleitem");
    trs_smearitem = Element("trs_smearscrollview trs_smearitem");
    img_tipsbg = Element("img_tipsbg");
    txt_buy = Element("btn_buy txt_buy");
    txt_use = Element("btn_use txt_use");
    txt_freeing = Element("btn_freeing txt_freeing");
    txt_time = Element("btn_freeing txt_time");

    OnClick("img_bg btn_close", [this] { OnCloseClick(); });
    OnClick("btn_left", [this] { ActiveShelf().carousel->OnBtnLeftClick(); });
    OnClick("btn_right", [this] { ActiveShelf().carousel->OnBtnRightClick(); });
    btn_free = Element("trs_btncontent btn_free");
    btn_free->Require<Button>().onClick.Add([this] { OnFree(); });
    btn_buy = Element("trs_btncontent btn_buy");
    btn_buy->Require<Button>().onClick.Add([this] { OnBuy(); });
    btn_use = Element("trs_btncontent btn_use");
    btn_use->Require<Button>().onClick.Add([this] { Equip(false); });
    btn_freeing = Element("trs_btncontent btn_freeing");
    btn_freeing->Require<Button>().onClick.Add([this] { Equip(true); });
    btn_levelget = Element("trs_btncontent btn_levelget");

    // The models only serve as patterns and stay hidden; `ShopCard::UpdateUI` switches each copy
    // on.
    trs_roleitem->SetActive(false);
    trs_smearitem->SetActive(false);
    img_tipsbg->SetActive(false);
    SetCaption("btn_free txt_free", kTextFree);
    SetCaption("btn_levelget txt_levelget", kTextWonInLevels);
    SetCaption("btn_skinshop txt_skin", kSkins.nameText);
    SetCaption("btn_smearshop txt_smear", kTrails.nameText);

    // `UpdateManue` comes last: it needs the rolled `achiveFree` and a centred card from the
    // filled shelves.
    SystemSkinFreeNum();
    UpdateSkinUI();
    UpdateSmearUI();
    UpdateManue();
}

void UIShopView::InitShelf(ShopShelf& shelf, std::string_view carousel, std::string_view tab, std::string_view mark) {
    shelf.carousel = Element(carousel);
    shelf.tab = Element(tab);
    shelf.tab->Require<Button>().onClick.Add([this, &shelf] { OnTab(shelf); });
    shelf.selectedMark = ObjUtils::RequireChild(*shelf.tab, mark);
    // Needs the mark and the carousel set above. The skins start out selected.
    shelf.Select(&shelf == &skins);
    APP::Ins().OnReUpdate(WhileAlive(*shelf.carousel, [view = shelf.carousel] { view->UpdateUI(); }));
}

void UIShopView::SystemSkinFreeNum() {
    achiveFree = RollOffer(Offer::FreeByAd);
    btn_free->SetActive(achiveFree);
    // Without the free button beside it, the buy button moves to its parent's origin.
    if (!achiveFree) return btn_buy->SetLocalPosition({});
    for (const WareKind* kind : {&kSkins, &kTrails}) LocalPlayer().WriteAdvBtn("show", kind->loanArea);
}

// Only writes the centred ware's remaining time; the counting is done by the timer of
// `WareKind::RestartCountdown`.
void UIShopView::Update() {
    BaseEuiView::Update();
    const ShopCard* card = ViewManager::Ins().isShow(_key) ? ActiveShelf().CentredCard() : nullptr;
    if (const auto owned = card ? ActiveShelf().kind.Owned(card->Id()) : std::nullopt) {
        // The stored count can fall below zero before fresh player data arrives, so the text stops
        // at zero.
        txt_time->text = StrUtils::formatDuring(std::max(owned->SecondsLeft(), 0));
    }
}

void UIShopView::UpdateManue() {
    const WareKind& kind = ActiveShelf().kind;
    const std::optional<Ware> ware = ActiveShelf().Centred();
    // The parent holds the whole row of buttons, so an empty shelf or a ware gone from the table
    // hides them together.
    btn_buy->Parent()->SetActive(ware.has_value());
    if (!ware) return;

    const auto owned = kind.Owned(ware->id);
    const bool equipped = ware->id == LocalPlayer().*kind.equipped;
    // The equipped ware counts as held even when the player's list has no row for it.
    const bool held = owned || equipped;
    const bool lent = owned && owned->lent;
    const bool forSale = !held && ware->getType != GetType::kWon;
    // Of buy, level reward, use and loan exactly one shows; the free button may join buy. A ware
    // won in levels and not held shows only `btn_levelget`, and a lent one only `btn_freeing`.
    btn_buy->SetActive(forSale);
    btn_free->SetActive(forSale && achiveFree);
    btn_levelget->SetActive(!held && !forSale);
    btn_use->SetActive(held && !lent);
    btn_freeing->SetActive(lent);
    txt_buy->text = std::to_string(ware->spend);
    txt_use->text = GetStr(equipped ? kTextInUse : kTextUse);
    txt_freeing->text = GetStr(equipped ? kTextLoanInUse : kTextUseLoan);
}

// Restarts both kinds whichever tab is open, since a loan on the hidden shelf runs down as well.
void UIShopView::UpdateTime() {
    Log::Info("更新皮肤和拖尾倒计时");
    kSkins.RestartCountdown();
    kTrails.RestartCountdown();
}

void UIShopView::UpTips(int name, int type) {
    notice.Show(*img_tipsbg,
                fmt::format("{} {}{} {}", GetStr(kTextReceived), GetStr(name), GetStr(type), GetStr(kTextLoanLength)));
}

void UIShopView::OnTab(const ShopShelf& chosen) {
    for (ShopShelf* shelf : {&skins, &trails}) {
        // The order matters: `SlideTab` reads the selection that `Select` has just set, and
        // `UpdateManue` needs both shelves switched to find the active one.
        shelf->Select(shelf == &chosen);
        shelf->SlideTab();
    }
    UpdateManue();
}

void UIShopView::OnBuy() {
    // `value()` relies on `UpdateManue` hiding the buttons when no ware is centred; on an empty
    // optional it throws. Gold equal to the price is enough.
    if (LocalPlayer().Gold < ActiveShelf().Centred().value().spend) {
        ShowPrompt(TextTips{.strWords = kTextTooLittleGold});
    } else {
        ShowPrompt(NormalTips{.strWords = kTextConfirmPurchase, .entAction = [this] { Buy(); }});
    }
}

void UIShopView::Buy() {
    const ShopShelf& shelf = ActiveShelf();
    const Ware ware = shelf.Centred().value();
    // The reply may come after the carousel has moved, so type, id and picture are captured by
    // value now. They are passed on in the order in which `UIReceiveView::open` reads them.
    const auto onBought = [type = shelf.kind.receiveType, id = ware.id, picture = shelf.CentredCard()->Picture()] {
        LocalPlayer().InquirePlayerInfo();
        ViewManager::Ins().open(ViewDef::UIReceiveView, {type, id, picture});
    };
    (LocalPlayer().*shelf.kind.buy)(ware.id, GetType::kBought, ware.spend, onBought);
}

// Both callbacks of the ad call are the same, so either way the loan is requested by `Borrow`.
void UIShopView::OnFree() {
    const WareKind& kind = ActiveShelf().kind;
    const auto onWatched = [this] { Borrow(); };
    AdMng::Ins().PlayRewardedAd(kind.loanAd, onWatched, kind.loanArea, /*immediate=*/onWatched);
}

// Works in three stages: the loan request, then a refresh of the player's data, then buttons and
// notice. The buttons must wait for the refresh because they read the loan from the player's list.
void UIShopView::Borrow() {
    const WareKind& kind = ActiveShelf().kind;
    const Ware ware = ActiveShelf().Centred().value();
    // `kind` can be held by reference because it refers to the global `kSkins` or `kTrails`; the
    // name is copied, since `ware` is gone when the reply arrives.
    const auto onRefreshed = [this, &kind, name = ware.name] {
        UpdateManue();
        UpTips(name, kind.nameText);
    };
    (LocalPlayer().*kind.buy)(ware.id, GetType::kLent, kLoanMoney, [&kind, onRefreshed] {
        LocalPlayer().WriteAdvBtn("click", kind.loanArea);
        LocalPlayer().InquirePlayerInfo(onRefreshed);
    });
}

void UIShopView::Equip(bool lent) {
    const WareKind& kind = ActiveShelf().kind;
    const int id = ActiveShelf().Centred().value().id;
    (LocalPlayer().*kind.equip)(id, [this, &kind, id, lent] {
        // Set before `UpdateManue`, which compares this id to choose between the captions for a
        // loan in use and one to be used. For a ware that is not lent, nothing is written here.
        if (lent) LocalPlayer().*kind.equipped = id;
        UpdateManue();
    });
}

void UIShopView::OnCloseClick() {
    EventMgrHelper::Ins().PushEvent(EventDef::SetPlayerIcon, 1);
    // Opens the main view before this one closes.
    ViewManager::Ins().open(ViewDef::UIMainView);
    onClose();
}

UIShopViewController::UIShopViewController() {
    RegisterEvent(EventDef::AttributeChange);
    RegisterEvent(EventDef::UpdateManue);
}

void UIShopViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id != EventDef::AttributeChange && id != EventDef::UpdateManue) return;
    // New player data can bring new loans or end old ones, so the countdowns start over before the
    // buttons are set.
    shopView.UpdateTime();
    shopView.UpdateManue();
}
