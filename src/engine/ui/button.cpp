/*
 * Passes submits on to the click listeners and alters the painter for its object's subtree, by the
 * flags that the pointer callbacks keep. A finger that slides off while held clears `over`, so the
 * pressed look goes until it returns.
 */
#include "engine/ui/button.h"

#include "engine/render/painter.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<Button> kType{"Button"};

}  // namespace

void Button::Describe(Fields& fields) {
    fields("interactable", interactable)("pressedScale", pressedScale)("pressedTint", pressedTint);
    fields("disabledTint", disabledTint);
}

void Button::OnSubmit(const PointerEvent&) {
    if (interactable) onClick();
}

void Button::Apply(Painter& painter) const {
    if (!interactable) {
        painter.tint = painter.tint * disabledTint;
    } else if (held && over) {
        const Vec2 center = Owner().Require<UiRect>().WorldArea().Center();
        painter.tint = painter.tint * pressedTint;
        // Read from the right: the centre goes to the origin, is scaled there and goes back. With
        // a centre at x 100 and a scale of 0.95, a point at 120 lands on 119.
        painter.view = painter.view * Affine::Translation(center) * Affine::Scaling(Vec2{pressedScale}) *
                       Affine::Translation(-center);
    }
}
