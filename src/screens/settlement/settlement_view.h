#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "framework/ui/base_controller.h"
#include "screens/shared/conf_item.h"
#include "screens/shared/level_outcome.h"

class Text;

/// Ends every level: reports the result, reveals the stars one by one, and leads on.
class UISettlementView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;

    void UpdateUI(const LevelOutcome& shown);
    /// Locks the buttons and takes the stars away.
    void OnClose();
    /// Skips the rest of the reveal.
    void StopAnimator();

private:
    /// The action runs only once the reveal is over.
    void BindResultButton(std::string_view name, Callback action);
    void Report(int level) const;
    void StartReveal();
    /// 1 when that row's star was earned.
    int Earned(std::size_t row) const;

    Ref<SceneObject> trs_compelete, trs_failed, trs_conflist, btn_stopanim;
    Ref<Text> txt_next, txt_level, txt_time;
    std::vector<ConfItem> confItems;
    LevelOutcome result;
    bool isCanOnclick = false;
    bool isStopAnimator = false;
};

class UISettlementViewController : public BaseController {
public:
    UISettlementViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UISettlementView& settlementView = AddView<UISettlementView>(LayoutUI::Popup, ViewDef::UISettlementView);
};
