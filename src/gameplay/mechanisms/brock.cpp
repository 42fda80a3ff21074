/*
 * Counts how often the hook enters the block, cracks it a stage further each time and finally
 * breaks it. A character's contact skips the count and goes straight to Broken. The collider's
 * enabled state doubles as the mark of a block that is already breaking.
 */
#include "gameplay/mechanisms/brock.h"

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"

namespace {

const ComponentType<Brock> kType{"Brock"};

constexpr int kHitsToBreak = 3;

}  // namespace

void Brock::Broken() {
    box->SetEnabled(false);
    // Only a hook that is both inside this block and in flight is called back; one elsewhere is
    // left alone.
    if (isHook && Character() && Character()->hook->isEmission) Character()->hook->Regress();
    entity->PlayAni("action_hit3", EntityBase::kOnce, [this] { Owner().SetActive(false); });
}

void Brock::OnWake() {
    entity = Owner().Add<EntityBase>();
    box = Owner().Require<BoxCollider>();
}

void Brock::OnTriggerBegin(Collider& other) {
    if (!AsHook(other)) return;
    isHook = true;
    // The character may have broken it in this very step; cracks must not replace the breaking.
    if (++hitCount > kHitsToBreak || !box->Enabled()) return;
    if (hitCount == kHitsToBreak) return Broken();
    // Hits 1 and 2 play "action_hit1" and "action_hit2", each followed by its "_after" loop; hit 3
    // has already left through Broken.
    const std::string cracking = "action_hit" + std::to_string(hitCount);
    entity->PlayOnceThenLoop(cracking, cracking + "_after");
}

void Brock::OnTriggerEnd(Collider& other) {
    if (AsHook(other)) isHook = false;
}

void Brock::OnContactBegin(const Contact& contact) {
    if (IsCharacter(contact.other)) Broken();
}
