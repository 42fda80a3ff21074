#pragma once

#include <vector>

#include "framework/ui/base_controller.h"
#include "screens/rank/rank_item.h"

/// The whole board, with the player's own row fixed below it. It is filled when a board arrives, not when it opens.
class UIRankView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void UpdateUI();

private:
    void UpdateOwnRow();

    Ref<SceneObject> trs_playeritem;
    Ref<Image> img_selficon;
    Ref<Text> txt_selfname, txt_selfresult;
    PlaceBadge selfBadge;
    std::vector<RankItem> rankItems;
};

class UIRankViewController : public BaseController {
public:
    UIRankViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIRankView& rankView = AddView<UIRankView>(LayoutUI::Popup, ViewDef::UIRankView);
};
