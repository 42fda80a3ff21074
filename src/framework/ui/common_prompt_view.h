#pragma once

#include "framework/ui/base_controller.h"
#include "framework/ui/tips.h"

class Button;
class Text;

/// The game's one message box. It is opened with a `TipsType` and its payload, and closes itself after a button.
class UICommonPromptView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;
    void UpdateUI(TipsType kind, const std::any& payload);

private:
    void Bind(Button& button, Text& label, int textId, Callback action);

    Ref<Text> txt_words, txt_attention, txt_determine, txt_cancel;
    Ref<SceneObject> trs_attention, trs_deteandcan;
    Ref<Button> btn_attention, btn_determine, btn_cancel;
};

class UICommonPromptViewController : public BaseController {
public:
    UICommonPromptView& promptView = AddView<UICommonPromptView>(LayoutUI::Tips, ViewDef::UICommonPromptView);
};
