#pragma once

#include <array>

#include "framework/ui/base_controller.h"

class CircleShaderController;
class Text;
class UiRect;

/// The tutorial: dims the level around a spotlight and explains what it shows. The first level's step goes on into
/// a chain of three that explain the controls.
class UIGuideView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;

    /// Shows that `GuideConfig` row, or resumes the level when it cannot. `aspectFactor` is how far the level is
    /// stretched along x.
    void UpdateUI(int id, float aspectFactor);
    /// Sets the text beside the spotlight. Its arrow points to the upper right for 1, and on anticlockwise to 4.
    void SetArrow(int direction, Vec2 position, float radius);

private:
    void HideHints();
    void ShowHints(int id);
    void Continue();
    void Resume();

    Ref<CircleShaderController> circleController;
    Ref<UiRect> trs_marks;
    Ref<Text> txt_words;
    std::array<Ref<SceneObject>, 4> arrows;
    Ref<SceneObject> btn_close, btn_first, img_move, img_attack, img_hookline;
    /// The place in the chain. Only finishing the chain resets it.
    int step = 1;
    float offest = 1;
};

class UIGuideViewController : public BaseController {
public:
    UIGuideViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIGuideView& guideView = AddView<UIGuideView>(LayoutUI::Popup, ViewDef::UIGuideView);
};
