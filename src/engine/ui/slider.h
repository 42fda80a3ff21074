#pragma once

#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class Image;
class UiRect;

/// A value from 0 to 1, shown from left to right.
class Slider : public Component, public PressHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnWake() override { Show(); }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    float Value() const { return value; }
    /// Clamped; the listeners hear of a change.
    void SetValue(float newValue);

    Listeners<float> onValueChanged;
    bool interactable = true;

private:
    void Show();

    float value = 0;
    Ref<Image> fill;     // Optional; its fill amount follows the value.
    Ref<UiRect> handle;  // Optional; it travels the width of its parent.
};
