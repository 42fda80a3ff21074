#pragma once

#include "framework/ui/base_controller.h"

class Image;
class Text;
class UiRect;

/// The bar over the home screen and the shop: who plays, stamina with its countdown, and gold. It stays current
/// while it is closed.
class UITopInfoView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;

    void UpdateInfo();
    /// Starts the countdown to the next point of stamina.
    void UpdateHp();
    /// Rolls whether to offer stamina and gold for an ad.
    void SystemBtnNum();
    /// Shows the player block for 1 and hides it for anything else.
    void SetPlayerIconActive(int active);

private:
    /// A counter's ad button, and the "+" on its icon.
    struct AdOffer {
        void Show(bool shown) const;

        Ref<SceneObject> button, mark;
    };

    void OnHpTick();
    void OnAddHpClick();
    void OnAddGoldClick();

    Ref<SceneObject> trs_player;
    Ref<UiRect> img_bg;
    Ref<Image> img_icon;
    Ref<Text> txt_name, txt_counttili, txt_time, txt_countjinbi;
    AdOffer hpOffer, goldOffer;
};

class UITopInfoViewController : public BaseController {
public:
    UITopInfoViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UITopInfoView& topinfoView = AddView<UITopInfoView>(LayoutUI::Popup, ViewDef::UITopInfoView);
};
