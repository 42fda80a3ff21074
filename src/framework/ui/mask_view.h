#pragma once

#include "framework/ui/base_controller.h"

/// Blocks the screens under it while something is awaited. Opened with 1, it closes itself after three seconds.
class UIMaskView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void open(const OpenArgs& args) override;
};

class UIMaskViewController : public BaseController {
public:
    UIMaskView& maskView = AddView<UIMaskView>(LayoutUI::Popup, ViewDef::UIMaskView);
};
