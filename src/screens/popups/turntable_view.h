#pragma once

#include <memory>
#include <vector>

#include "framework/ui/base_controller.h"

class Text;
struct TurnTableConfig;

/// One segment of the lucky wheel.
class TurnTableItem {
public:
    explicit TurnTableItem(SceneObject& obj);

    /// Without a row the segment is hidden.
    void UpdateUI(std::shared_ptr<const TurnTableConfig> row);

private:
    Ref<SceneObject> entity;
    Ref<Text> txt_goldcount;
    std::shared_ptr<const TurnTableConfig> config;
};

/// The lucky wheel. Its pointer spins to a random angle, and goes on doing so while the wheel is closed. It grants
/// nothing, and its ad button has no action.
class UITurntableView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void Update() override;

    void UpdateUI();
    void TurnTableUpdate();
    /// How far the pointer has turned that many seconds into the spin.
    float GetDegree(float seconds) const;
    void Rewards(float /*res*/) {}

private:
    static constexpr float endtime = 5;  // Seconds that a spin takes.

    void Spin();

    Ref<SceneObject> img_pointer, trd_rewardslist;
    float result = 0;   // The angle at which the pointer stops.
    float degrees = 0;  // Its whole way there.
    float time = 0;
    bool isPause = true;
    std::vector<TurnTableItem> turnTables;
};

class UITurntableViewController : public BaseController {
public:
    UITurntableView& turntableView = AddView<UITurntableView>(LayoutUI::Popup, ViewDef::UITurntableView);
};
