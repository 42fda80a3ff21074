#pragma once

#include "framework/ui/base_controller.h"
#include "screens/shop/shop_notice.h"
#include "screens/shop/shop_shelf.h"

/// Sells, lends and equips skins and trails. The row of buttons under the carousel acts on the centred card; what
/// follows a reply concerns the ware that was asked for, wherever the carousel has moved since.
class UIShopView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void Update() override;

    /// Sets the row of buttons for the centred card.
    void UpdateManue();
    /// Restarts the countdowns of the loans.
    void UpdateTime();
    /// Announces a loan; both are text ids.
    void UpTips(int name, int type);

private:
    /// Rolls, once for the process, whether wares are lent for an ad.
    void SystemSkinFreeNum();
    void UpdateSkinUI() { skins.Fill<RoleItem>(*trs_roleitem); }
    void UpdateSmearUI() { trails.Fill<SmearItem>(*trs_smearitem); }
    void InitShelf(ShopShelf& shelf, std::string_view carousel, std::string_view tab, std::string_view mark);
    ShopShelf& ActiveShelf() { return skins.IsSelected() ? skins : trails; }

    void OnTab(const ShopShelf& chosen);
    void OnBuy();
    void Buy();
    void OnFree();
    void Borrow();
    void Equip(bool lent);
    void OnCloseClick();

    ShopShelf skins{kSkins};
    ShopShelf trails{kTrails};
    ShopNotice notice;
    bool achiveFree = false;

    Ref<SceneObject> trs_roleitem, trs_smearitem, img_tipsbg;
    Ref<SceneObject> btn_free, btn_buy, btn_use, btn_freeing, btn_levelget;
    Ref<Text> txt_buy, txt_use, txt_freeing, txt_time;
};

class UIShopViewController : public BaseController {
public:
    UIShopViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIShopView& shopView = AddView<UIShopView>(LayoutUI::Main, ViewDef::UIShopView);
};
