#pragma once

#include "framework/ui/base_controller.h"

class Joystick;
class Text;

/// The controls over a level: the aiming stick under the left finger, the hook button, the way back and the clock.
class UIFightView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void close(const ViewParams& params) override;
    void Update() override;

    void OnRightDown();
    void OnRightUp();
    void OnJoyClickDown();
    void OnJoyClickUp();
    void OnBackClick();

private:
    Ref<SceneObject> trs_attack;    // Shown under the finger that holds the hook.
    Ref<SceneObject> img_rockerbg;  // Shown while aiming.
    Ref<Joystick> joystick;
    Ref<Text> txt_gametime;
};

class UIFightViewController : public BaseController {
public:
    UIFightView& fightview = AddView<UIFightView>(LayoutUI::Main, ViewDef::UIFightView);
};
