/*
 * Turns the companion towards the character and begins the hug once, either when the distance
 * checked in each frame is short enough or when the character enters the trigger.
 */
#include "gameplay/character/rescue_entity.h"

#include "data/player_manager.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/origan_base.h"

namespace {

constexpr float kHugDistance = 1.5f;

}  // namespace

void RescueEntity::Idle() {
    PlayAni(NameOf(EntityState::idle), kOwnCount);
}

void RescueEntity::UpdateMe() {
    if (!own) own = LocalPlayer().CurrentEntity;
    if (!own) return;
    const Vec3 character = own->Owner().Position();
    SetFlipX(character.x > Owner().Position().x);
    if (!isHug && glm::distance(character, Owner().Position()) < kHugDistance) BeginHug();
}

void RescueEntity::OnTriggerBegin(Collider& other) {
    if (own && IsCharacter(other)) BeginHug();
}

void RescueEntity::BeginHug() {
    // Both callers have checked `own`. If distance and trigger both fire, the later call ends
    // here.
    if (own->IsHugging()) return;
    isHug = true;
    Owner().Require<Body>().frozen = true;
    own->Hug();
}
