#pragma once

#include <vector>

#include "framework/ui/base_controller.h"
#include "screens/home/theme_item.h"
#include "screens/rank/rank_item.h"

class InputField;

/// The home screen: a carousel of themes, the top of the rank board, and the ways to every other screen.
class UIMainView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;

    /// Shows the backdrop of the centred theme.
    void UpdateBg();
    /// Completes the level list, makes the cards, locks them by the player's progress and centres the last open one.
    void UpdateTheme();
    void UpdateRank();
    /// The test panel's way into any level, free of stamina.
    void OnEnterGame();

private:
    void WireMenu();
    void WireTestPanel();
    void OnStartClick();
    /// Closes this screen and the top bar, and opens another.
    void LeaveFor(ViewDef next, const ViewParams& params = {});
    /// Appends the card of the next theme; false when its row or its asset is missing.
    bool AddThemeItem();

    Ref<SceneObject> trs_bg, trs_playeritem;
    Ref<EnhanceScrollView> enscrollView;
    std::vector<ThemeItem> themeItems;
    std::vector<RankItem> rankItems;
    Ref<InputField> inpLevel;
};

/// Also keeps the rank board fresh, whether the home screen shows or not.
class UIMainViewController : public BaseController {
public:
    UIMainViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIMainView& mainView = AddView<UIMainView>(LayoutUI::Main, ViewDef::UIMainView);
};
