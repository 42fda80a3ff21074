/*
 * Turns a drag of the scroll view's content into a bounded aim offset and passes it to the local
 * player's dotted line.
 */
#include "screens/fight/joystick.h"

#include "data/player_manager.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui_rect.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/player_entity.h"

namespace {

const ComponentType<Joystick> kType{"Joystick"};

}  // namespace

void Joystick::Show() {
    // Only the direction is kept: (30, 40) becomes (0.6, 0.8).
    SetContentAnchoredPosition(Normalized(content->AnchoredPosition()));
}

void Joystick::OnFirstFrame() {
    ScrollView::OnFirstFrame();
    mradius = content->SizeDelta().x;
    stick = Owner().Child(0);
}

void Joystick::OnDrag(const PointerEvent& event) {
    ScrollView::OnDrag(event);
    // Stops the knob at mradius from the middle: with 100, a drag to (300, 400) gives (60, 80).
    const Vec2 offset = MoveTowards(Vec2{}, content->AnchoredPosition(), mradius);
    SetContentAnchoredPosition(offset);
    x = offset.x;
    y = offset.y;
    if (const Ref<PlayerEntity>& character = LocalPlayer().CurrentEntity) character->dotted->Sight(offset);
}

void Joystick::OnEndDrag(const PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    stick->SetActive(false);
    x = y = 0;
}
