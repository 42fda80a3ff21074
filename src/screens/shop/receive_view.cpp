/*
 * Fills the reward popup and switches it between two looks, one for gold and one for a skin or
 * trail. `initUI` binds the elements, buttons and captions once; each `open` then reads the reward
 * type, shows the matching set of elements and passes the rest of the arguments to `ShowGold` or,
 * through `LoadModel` or `LoadSmear`, to `ShowItem`. The gold look also has a button that leads to
 * the shop.
 */
#include "screens/shop/receive_view.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/str_utils.h"

using StrUtils::GetStr;

namespace {

constexpr int kTextTitle = 15;
constexpr int kTextGold = 17;
constexpr int kTextNo = 26;
constexpr int kTextOk = 33;
constexpr int kTextReceived = 49;
constexpr int kTextSpendIt = 98;
constexpr int kTextToShop = 99;

// `open` shows one of these two lists and hides the other, so an element that belongs to a single
// look must stand in exactly one of them.
constexpr std::string_view kGoldElements[] = {"trs_effectgold", "img_receivegold", "txt_receivename", "btn_no",
                                              "btn_gobuy"};
constexpr std::string_view kItemElements[] = {"trs_effectrole", "raw_receiverole", "txt_rolename",
                                              "trs_receive btn_close"};

}  // namespace

void UIReceiveView::initUI() {
    BaseEuiView::initUI();
    txt_receivename = Element("trs_receive txt_receivename");
    txt_rolename = Element("trs_receive txt_rolename");
    raw_receiverole = Element("trs_receive raw_receiverole");
    OnClick("trs_receive btn_close", [this] { OnCloseClick(); });
    OnClick("trs_receive btn_no", [this] { OnCloseClick(); });
    OnClick("trs_receive btn_gobuy", [this] { GoToShop(); });
    SetCaption("img_bg txt_receivetitle", kTextTitle);
    SetCaption("btn_close txt_close", kTextOk);
    SetCaption("btn_no txt_no", kTextNo);
    SetCaption("btn_gobuy txt_gobuy", kTextToShop);
}

void UIReceiveView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    type = args.Param<ReceiveType>(0);
    for (const std::string_view name : kGoldElements) Element(name)->SetActive(type == ReceiveType::Gold);
    for (const std::string_view name : kItemElements) Element(name)->SetActive(type != ReceiveType::Gold);

    const int value = args.Param<int>(1);
    // Gold returns before the third argument is read, because it is opened without a picture.
    if (type == ReceiveType::Gold) return ShowGold(value);
    const auto& picture = args.Param<std::shared_ptr<Texture>>(2);
    type == ReceiveType::Charactor ? LoadModel(value, picture) : LoadSmear(value, picture);
}

template <class Config>
void UIReceiveView::ShowItem(int id, std::shared_ptr<Texture> picture) {
    // The popup takes a share of the texture it was given. For a purchase that is the card's own,
    // into which the card's camera renders.
    raw_receiverole->texture = std::move(picture);
    const auto row = Config::Get(id);
    // An id without a config row still shows the picture, with an empty name.
    txt_rolename->text = row ? GetStr(row->name) : "";
}

void UIReceiveView::LoadModel(int id, std::shared_ptr<Texture> renderTexture) {
    ShowItem<CharacterConfig>(id, std::move(renderTexture));
}

void UIReceiveView::LoadSmear(int id, std::shared_ptr<Texture> renderTexture) {
    ShowItem<SmearConfig>(id, std::move(renderTexture));
}

void UIReceiveView::ShowGold(int amount) {
    txt_receivename->text = fmt::format("{} {}X{}", GetStr(kTextReceived), GetStr(kTextGold), amount);
    // The hint to spend the gold would be pointless in the shop, so it is added only while the
    // shop is not showing.
    if (!ViewManager::Ins().isShow(ViewDef::UIShopView)) txt_receivename->text += "\n" + GetStr(kTextSpendIt);
}

// Closes the popup before the shop opens. The 0 pushed here is answered by the 1 that
// `UIShopView::OnCloseClick` pushes.
void UIReceiveView::GoToShop() {
    OnCloseClick();
    EventMgrHelper::Ins().PushEvent(EventDef::SetPlayerIcon, 0);
    ViewManager::Ins().open(ViewDef::UIShopView);
    ViewManager::Ins().open(ViewDef::UITopInfoView);
}
