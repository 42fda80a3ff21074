#pragma once

#include "engine/ui/scroll_view.h"

/// The aiming stick: a scroll view whose content is the knob. The knob's offset is the aim.
class Joystick : public ScrollView {
public:
    static constexpr float dis = 1;

    /// Brings the knob back to the middle, still leaning the way it was.
    void Show();

    void OnFirstFrame() override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// The offset last passed to the aim line; 0 after a release.
    float x = 0, y = 0;

private:
    float mradius = 0;
    Ref<SceneObject> stick;
};
