#pragma once

#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

/// Answers a tap on any touchable graphic on or below its object. Its looks change only the picture, never the
/// transform.
class Button : public Component, public PressHandler, public UiLook {
public:
    void Describe(Fields& fields) override;
    void OnDisable() override { held = over = false; }

    void OnPointerEnter(const PointerEvent&) override { over = true; }
    void OnPointerExit(const PointerEvent&) override { over = false; }
    void OnPointerDown(const PointerEvent&) override { held = true; }
    void OnPointerUp(const PointerEvent&) override { held = false; }
    void OnPointerClick(const PointerEvent& event) override { OnSubmit(event); }
    void OnSubmit(const PointerEvent&) override;

    void Apply(Painter& painter) const override;

    Listeners<> onClick;
    bool interactable = true;
    float pressedScale = 0.95f;
    Color pressedTint{0.88f, 0.88f, 0.92f};
    Color disabledTint{0.68f, 0.68f, 0.74f};

private:
    bool held = false;
    bool over = false;
};
