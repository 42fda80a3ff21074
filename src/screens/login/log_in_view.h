#pragma once

#include "framework/time/timer_manager.h"
#include "framework/ui/base_controller.h"

/// The first screen. It closes while the player is being signed in, and comes back when that cannot finish.
class UILogInView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    /// Starts the game once all three inquiries have been answered.
    void MyUpdate();

    /// The inquiries that have been answered in this attempt.
    int InitCount = 0;

private:
    /// Closes the screen, and returns what is to follow the login.
    Callback BeginAttempt();
    void EndAttempt();
    /// Counts the time until the attempt is given up from now.
    void WaitAfresh();
    /// Wraps an action so that it does nothing once the present attempt has ended.
    Callback InThisAttempt(Callback action);

    Ref<SceneObject> txt_failed;
    int attempt = 0;
    TimerID giveUp = TimerID::TIMER_NONE;
};

class UILogInViewController : public BaseController {
public:
    UILogInView& logInView = AddView<UILogInView>(LayoutUI::Main, ViewDef::UILogInView);
};
