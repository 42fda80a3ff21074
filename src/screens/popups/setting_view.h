#pragma once

#include "framework/ui/base_controller.h"

class Slider;
class Text;

/// The switches for music and sound, and the slider for the aim's speed.
class UISettingView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;

    void UpdateUI();
    /// Stores the slider's value, from 0 to 1, as a sensitivity from 1 to 100.
    void JoyValueChange(float value);

private:
    static constexpr float max = 100;  // The sensitivity at the slider's right end.

    Ref<SceneObject> img_onmusic, img_onsound;
    Ref<Slider> sli_joyvalue;
    Ref<Text> txt_joy;
};

class UISettingViewController : public BaseController {
public:
    UISettingView& settingView = AddView<UISettingView>(LayoutUI::Popup, ViewDef::UISettingView);
};
