/*
 * Drives the fight screen's two touch controls and its clock. The right button shoots the hook
 * while held and calls it back on release; the stick area shows its pad and starts the aim. Update
 * runs both releases itself while the character is locking, so the release handlers must bear
 * being called without a press. The character is looked up at each use and may be null.
 */
#include "screens/fight/fight_view.h"

#include "data/player_manager.h"
#include "engine/device/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/ui/pointer_relays.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"
#include "screens/fight/joystick.h"
#include "screens/shared/level_road.h"
#include "screens/shared/wording.h"

namespace {

constexpr float kLongestTime = 999;

enum class Side { left, right };

/// With more than two fingers down there is no telling whose it is, and the element stays where it was.
void MoveUnderFinger(SceneObject& element, Side side) {
    const auto touches = Input::Touches();
    if (touches.empty() || touches.size() > 2) return;
    // With fingers at x = 500 and x = 100 this is false, so the left side takes the second finger
    // and the right side the first. A lone finger is both front and back and serves either side.
    const bool firstIsLeft = touches.front().position.x <= touches.back().position.x;
    const Touch& finger = firstIsLeft == (side == Side::left) ? touches.front() : touches.back();
    element.SetPosition({Canvas::ScreenToWorld(finger.position), 0});
}

PlayerEntity* Character() {
    return LocalPlayer().CurrentEntity.Get();
}

}  // namespace

void UIFightView::initUI() {
    BaseEuiView::initUI();
    trs_attack = Element("trs_attack");
    img_rockerbg = Element("trs_rocker img_rockerbg");
    joystick = Element("trs_rocker");
    txt_gametime = Element("txt_gametime");

    auto& hookButton = EventTriggerListener::Get(Element("btn_right").As());
    hookButton.onDown = [this](SceneObject&) { OnRightDown(); };
    hookButton.onUp = [this](SceneObject&) { OnRightUp(); };
    auto& stickArea = EventTriggerListener::Get(joystick->Owner());
    stickArea.onDown = [this](SceneObject&) { OnJoyClickDown(); };
    stickArea.onUp = [this](SceneObject&) { OnJoyClickUp(); };
    EventTriggerListener::Get(Element("btn_back").As()).onClick = [this](SceneObject&) { OnBackClick(); };

    trs_attack->SetActive(false);
    // Must start hidden, because OnJoyClickDown takes a visible pad for a press already under way.
    img_rockerbg->SetActive(false);
}

void UIFightView::close(const ViewParams& params) {
    BaseEuiView::close(params);
    // A hidden overlay does not hear the fingers lift, and would come back still aiming.
    trs_attack->SetActive(false);
    img_rockerbg->SetActive(false);
}

void UIFightView::Update() {
    BaseEuiView::Update();
    PlayerEntity* character = Character();
    if (!isShow() || !character) return;
    if (GameScene* level = character->gameScene.Get()) {
        // The cap is written back to the level, so its own clock stops at 999 too, not just the
        // text.
        level->gameTime = std::min(level->gameTime, kLongestTime);
        txt_gametime->text = Wording::Seconds(level->gameTime);
    }
    // Ends any press in progress; this repeats each frame for as long as the lock lasts.
    if (character->IsLocking()) {
        OnRightUp();
        OnJoyClickUp();
    }
}

void UIFightView::OnRightDown() {
    trs_attack->SetActive(true);
    MoveUnderFinger(*trs_attack, Side::right);
    if (Character()) Character()->hook->Shoot();
}

void UIFightView::OnRightUp() {
    trs_attack->SetActive(false);
    if (Character()) Character()->hook->Regress();
}

void UIFightView::OnJoyClickDown() {
    // A second finger on the area neither moves the pad nor starts the aim again.
    if (img_rockerbg->ActiveSelf()) return;
    img_rockerbg->SetActive(true);
    MoveUnderFinger(*img_rockerbg, Side::left);
    joystick->Show();
    if (Character()) Character()->Hook();
}

void UIFightView::OnJoyClickUp() {
    PlayerEntity* character = Character();
    // Done before the check below, so the dotted line goes away even when the pad is already
    // hidden, as after close.
    if (character) character->dotted->Close();
    // Keeps the repeated calls from Update from restarting the idle animation every frame.
    if (!img_rockerbg->ActiveSelf()) return;
    img_rockerbg->SetActive(false);
    // Only the hook state goes back to idle; a character that has since changed state keeps its
    // animation.
    if (character && character->currentState == EntityState::hook) {
        character->PlayAni(NameOf(EntityState::idle), EntityBase::kOwnCount);
    }
}

void UIFightView::OnBackClick() {
    LeaveLevel();
}
