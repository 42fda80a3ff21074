/*
 * Registers a body with the rig of its object while it is enabled, and describes the fields that
 * can be set from data.
 */
#include "engine/physics/body.h"

#include "engine/physics/world.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Body> kType{"Body"};

}  // namespace

void ReadValue(const AssetValue& from, Body::Kind& to) {
    // The names stand in the order of the enumerators.
    ReadEnum(from, to, {"dynamic", "kinematic"});
}

void Body::Describe(Fields& fields) {
    fields("kind", kind)("velocity", velocity)("gravityScale", gravityScale)("mass", mass)("frozen", frozen);
}

void Body::OnEnable() {
    World::Current().RigOf(Owner()).SetBody(this);
}

void Body::OnDisable() {
    World::Current().RigOf(Owner()).SetBody(nullptr);
}
