/*
 * Ties 2D colliders to the physics world: switching one on adds it to its object's rig and
 * switching it off takes it out, while changes to its fields are picked up when the rig next
 * catches up.
 */
#include "engine/physics/collider.h"

#include "engine/physics/world.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<BoxCollider> kBoxType{"BoxCollider"};
const ComponentType<CircleCollider> kCircleType{"CircleCollider"};
const ComponentType<CapsuleCollider> kCapsuleType{"CapsuleCollider"};

}  // namespace

void Collider::Describe(Fields& fields) {
    fields("offset", offset)("isTrigger", isTrigger)("friction", friction);
}

void Collider::OnEnable() {
    World::Current().RigOf(Owner()).Add(*this);
}

void Collider::OnDisable() {
    World::Current().RigOf(Owner()).Remove(*this);
}

// Maps the core without its rounding, then adds the half extents of the ellipse that a corner
// circle becomes. A circle of radius 0.5 stretched by 2 along x has a single point as core and a
// rounding of (1, 0.5).
Rect Collider::WorldBounds() const {
    const Outline outline = LocalOutline();
    const Affine toWorld = Affine::Flatten(Owner().WorldMatrix());
    const Rect core = toWorld(Rect::Around(outline.center, outline.size - 2 * outline.cornerRadius));
    const Vec2 rounding = glm::sqrt(toWorld.x * toWorld.x + toWorld.y * toWorld.y) * outline.cornerRadius;
    return {core.min - rounding, core.max + rounding};
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}
