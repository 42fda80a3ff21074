/*
 * Throws a lever to the side that depends on where the hook touches it, and switches a laser off
 * once the throw has played. The first touch by a hook uses the lever up through isAction; the
 * rest of the work waits for the animation's callback.
 */
#include "gameplay/mechanisms/wrench.h"

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/utils/obj_utils.h"
#include "gameplay/character/hook.h"
#include "gameplay/entity_base.h"
#include "gameplay/traps/laser.h"

namespace {

const ComponentType<Wrench> kType{"Wrench"};

/// Whether the hook is on the lever's own left; none for a slanted lever.
std::optional<bool> IsOnTheLeft(float leverAngle, Vec2 hookOffset) {
    if (leverAngle == 0) return hookOffset.x < 0;
    // The lever's own left turns with it: at 90 degrees it points down, so a hook at offset (1,
    // -2) is on the left.
    if (leverAngle == 90) return hookOffset.y < 0;
    if (leverAngle == 180) return hookOffset.x >= 0;
    if (leverAngle == 270) return hookOffset.y > 0;
    return std::nullopt;
}

}  // namespace

void Wrench::Describe(Fields& fields) {
    fields("laser", laser);
}

void Wrench::OnFirstFrame() {
    entity = Owner().Add<EntityBase>();
    baoshi_1 = ObjUtils::RequireChild(Owner(), "wrench baoshi_1");
}

void Wrench::OnTriggerBegin(Collider& other) {
    Hook* hook = AsHook(other);
    // The exchange is reached only by a hook, so other colliders do not use up the single throw.
    if (!hook || std::exchange(isAction, true)) return;
    hook->isMove = false;
    hook->Follow = baoshi_1;

    const auto left = IsOnTheLeft(Owner().EulerAngles().z, hook->Owner().Position() - Owner().Position());
    // A slanted lever has spent its throw by now, yet plays nothing and leaves the laser on.
    if (!left) return;
    const std::string side = *left ? "left" : "right";
    // Until this animation ends the laser keeps running and the collider stays on.
    entity->PlayAni("action_" + side, EntityBase::kOnce, [this, side] {
        entity->PlayAni("operation_" + side, EntityBase::kForever);
        // Its laser may belong to the group that the stuck-level rescue has taken away.
        if (laser && laser->Running()) laser->Disconnect();
        Owner().Require<CapsuleCollider>().SetEnabled(false);
    });
}
