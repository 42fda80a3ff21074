/*
 * Turns a touch along a track into a value from 0 to 1 and shows it with a fill and a handle.
 * Presses and drags both go through OnDrag to SetValue, which clamps, updates the display and then
 * tells the listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<Slider> kType{"Slider"};

}  // namespace

void Slider::Describe(Fields& fields) {
    fields("value", value)("interactable", interactable)("fill", fill)("handle", handle);
}

void Slider::OnDrag(const PointerEvent& event) {
    // The track is the rectangle the handle travels in, or the slider's own without a handle.
    const Rect track = (handle ? *handle->Owner().Parent() : Owner()).Require<UiRect>().WorldArea();
    if (interactable && track.Width() > 0)
        SetValue((Canvas::ScreenToWorld(event.position).x - track.min.x) / track.Width());
}

void Slider::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    // An unchanged value stops here, so a finger held still does not call the listeners again.
    if (std::exchange(value, newValue) == newValue) return;
    Show();
    onValueChanged(value);
}

void Slider::Show() {
    if (fill) fill->fillAmount = value;
    if (handle) handle->SetAnchor({{value, 0.5f}, {value, 0.5f}});
}
