/*
 * Lets a button make a wall solid for a limited time. DisButton calls Show, OnFrame counts the
 * seconds, and PassOff ends the solid phase. Both changes go through Become, so the flag, the
 * collider and the three animated pieces change together.
 */
#include "gameplay/mechanisms/passoff_wall.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "gameplay/character/hook.h"
#include "gameplay/entity_base.h"

namespace {

const ComponentType<PassoffWall> kWallType{"PassoffWall"};
const ComponentType<DisButton> kButtonType{"DisButton"};

}  // namespace

void PassoffWall::Describe(Fields& fields) {
    fields("timer", timer);
}

void PassoffWall::PassOff() {
    Become(false, "action", "operation");
}

void PassoffWall::Show() {
    Become(true, "open", "idle");
}

void PassoffWall::OnFirstFrame() {
    tou = Animate("tou");
    mid = Animate("mid");
    wei = Animate("wei");
    box = Owner().Require<BoxCollider>();
    // Must come last, because Become uses the pieces and the collider fetched above.
    PassOff();
}

void PassoffWall::OnFrame() {
    if (!isShow) return;
    t += Time::Delta();
    if (t <= timer) return;
    // The clock is reset only here, when the time is up. With a timer of 2, a second press at 1.5
    // still leaves 0.5 seconds.
    t = 0;
    PassOff();
}

void PassoffWall::Become(bool solid, const std::string& change, const std::string& rest) {
    isShow = solid;
    box->SetEnabled(solid);
    tou->PlayOnceThenLoop(change + "_wall_tou", rest + "_wall_tou");
    // Both ends play the same animations, hence the "tou" names here too; only the middle has its
    // own.
    wei->PlayOnceThenLoop(change + "_wall_tou", rest + "_wall_tou");
    mid->PlayOnceThenLoop(change + "_wall_zhongjian", rest + "_wall_zhongjian");
}

void DisButton::Describe(Fields& fields) {
    fields("wall", wall);
}

void DisButton::OnFirstFrame() {
    entity = Owner().Add<EntityBase>();
    entity->PlayAni("idle", EntityBase::kForever);
}

void DisButton::OnTriggerBegin(Collider& other) {
    Hook* hook = AsHook(other);
    if (!hook) return;
    PlaySound("switch");
    if (wall) wall->Show();
    hook->isMove = false;
    entity->PlayOnceThenLoop("action", "idle");
}
