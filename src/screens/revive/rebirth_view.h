#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "framework/ui/base_controller.h"
#include "screens/shared/level_outcome.h"

class GameScene;
class Image;
class Text;

/// The countdown after a death, and the offers to revive. The countdown also runs while the popup is hidden.
class UIRebirthView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;
    void Update() override;

    /// Starts the countdown to the settlement of that result, in the running level.
    void UpdateUI(const LevelOutcome& result);
    /// Ends the countdown, if there is one, and with it the offers.
    void Withdraw();

private:
    /// What waits for a reply or an ad holds a `Ref` to this, and so comes to nothing once it has ended.
    struct Countdown : Referable {
        LevelOutcome result;
        Ref<GameScene> level;
        bool paying = false;
    };

    bool Counting() const;
    /// A gold revive is on its way: the level neither settles nor takes another offer until it has been answered.
    bool Paying() const;
    void Tick();
    void ReviveForGold();
    void ReviveForAd();
    Callback Revival();
    void GiveUp();

    Ref<Text> txt_time;
    Ref<Image> img_round;
    /// Seconds left. Only `open` sets it, so a hidden countdown goes on from where the last one stopped.
    int t = 0;
    /// The share of the ring that is left.
    float ring = 0;
    std::unique_ptr<Countdown> countdown;
};

/// Every level's end passes through here on its way to the settlement.
class UIRebirthViewController : public BaseController {
public:
    UIRebirthViewController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIRebirthView& rebirthView = AddView<UIRebirthView>(LayoutUI::Popup, ViewDef::UIRebirthView);
};
