#pragma once

#include "framework/ui/base_controller.h"

/// Asks the player to rate the game. Only a yes is remembered, so after a no it may be asked again.
class UIUserEvaluationView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;
};

class UIUserEvaluationViewController : public BaseController {
public:
    UIUserEvaluationView& userEvaluationView =
        AddView<UIUserEvaluationView>(LayoutUI::Popup, ViewDef::UIUserEvaluationView);
};
