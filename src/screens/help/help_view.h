#pragma once

#include "framework/ui/base_controller.h"
#include "screens/shared/help_type.h"

class Armature;
class Button;
class Text;

/// Offers an ad for an easier try at a level, or for stamina. It is opened with a `HelpType`.
class UIHelpView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;
    void UpdateUI(HelpType type);

private:
    void WatchForEasierTry();
    void WatchForStamina();

    Ref<Text> txt_title, txt_words, txt_giveup, txt_use;
    Ref<Button> btn_giveup, btn_use;
    Ref<Armature> character_biaoqing;
};

class UIHelpViewController : public BaseController {
public:
    UIHelpView& helpView = AddView<UIHelpView>(LayoutUI::Popup, ViewDef::UIHelpView);
};
