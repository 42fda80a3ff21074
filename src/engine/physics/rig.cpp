/*
 * Keeps one Box2D body in line with an object and its colliders. Around a step, BeforeStep copies
 * transform, shapes, velocity and force in, and AfterStep writes position and velocity back. Two
 * counters shared by the rigs tell the world when its kept lists of fixtures are stale, so code
 * that makes or destroys a fixture, or moves a static one, must raise the right counter before
 * those lists are read again.
 */
#include "engine/physics/rig.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/queries.h"
#include "engine/physics/shapes.h"
#include "engine/scene/scene_object.h"

namespace {

/// Turning an object changes its stretch by rounding alone; less than this is no change.
constexpr float kStretchNoise = 1e-4f;

// The user data holds a running count for OrderOf, not an address. Rotation is fixed, so AfterStep
// has only a position to write back.
b2Body& NewBody(b2World& world) {
    static std::uint64_t made = 0;
    b2BodyDef definition;
    definition.fixedRotation = true;
    definition.userData.pointer = ++made;
    return *world.CreateBody(&definition);
}

bool Alike(const Affine& a, const Affine& b) {
    return glm::distance(a.x, b.x) + glm::distance(a.y, b.y) < kStretchNoise;
}

}  // namespace

Rig::Rig(b2World& world, SceneObject& object) : object(object), native(NewBody(world)) {}

Rig::~Rig() {
    ++seekersVersion;
    StaticsChange();
    native.GetWorld()->DestroyBody(&native);
}

void Rig::SetBody(Body* newBody) {
    body = newBody;
    placeAtLastStep.reset();
    // Raised directly, since StaticsChange goes by the native type, which may still be other than
    // static while a body is being taken away.
    ++staticsVersion;
    ++seekersVersion;
    if (!body) native.SetType(b2_staticBody);
}

void Rig::Add(Collider& collider) {
    parts.push_back({&collider});
    ++seekersVersion;
}

void Rig::Remove(Collider& collider) {
    const auto part = std::ranges::find(parts, &collider, &Part::collider);
    ++seekersVersion;
    StaticsChange();
    if (part->fixture) native.DestroyFixture(part->fixture);
    parts.erase(part);
}

void Rig::Follow() {
    const std::uint64_t present = object->WorldVersion();
    bool changed = std::exchange(version, present) != present;
    bool stretched = false;
    if (changed) {
        const Affine toWorld = Affine::Flatten(object->WorldMatrix());
        const Vec3 right = object->TransformDirection({1, 0, 0});
        place = toWorld.origin;
        angle = std::atan2(right.y, right.x);
        // Turning the axes back leaves only stretch and shear. An object scaled by (2, 1) and
        // turned by 90 degrees has the axes (0, 2) and (-1, 0), which become (2, 0) and (0, 1)
        // again, so turning alone rebuilds no fixture.
        const Affine unturned = Affine::Rotation(-glm::degrees(angle)) * Affine{toWorld.x, toWorld.y};
        stretched = !Alike(stretch, unturned);
        if (stretched) stretch = unturned;
        native.SetTransform(ToBox2d(place), angle);
        StaticsChange();
    }
    for (Part& part : parts) {
        const Collider& collider = *part.collider;
        const bool stale = part.outline != collider.LocalOutline() ||
                           (part.fixture && (part.trigger != collider.isTrigger || part.friction != collider.friction));
        if (!stale && !stretched) continue;
        Reshape(part);
        changed = true;
    }
    if (changed) WakeNeighbours();
}

void Rig::BeforeStep() {
    Follow();
    if (!body) return;
    // Comes before SetType: a rig that has just gained a body is still static here, and its
    // fixtures are about to leave the static ones.
    StaticsChange();
    native.SetType(Simulated() ? b2_dynamicBody : b2_kinematicBody);
    // Taken even when unused, so a force acts for one step at most and a frozen body does not save
    // it up.
    const Vec2 force = std::exchange(body->force, {});
    if (!Simulated()) {
        // It sweeps from where it was, so that it has a speed to hand on to what it touches.
        const Vec2 from = body->frozen || !Solid() ? place : placeAtLastStep.value_or(place);
        if (from != place) native.SetTransform(ToBox2d(from), angle);
        native.SetLinearVelocity(ToBox2d((place - from) / Time::Delta()));
        return;
    }
    // Box2D works out the mass anew when the type changes or a fixture goes, so it is compared at
    // each step and set again if it differs.
    if (native.GetMass() != body->mass) {
        const b2MassData mass{body->mass, b2Vec2_zero, 0};
        native.SetMassData(&mass);
    }
    // Setting the scale wakes nothing, so a sleeping body would ignore the change until something
    // else woke it.
    if (native.GetGravityScale() != body->gravityScale) native.SetAwake(true);
    native.SetGravityScale(body->gravityScale);
    native.SetLinearVelocity(ToBox2d(body->velocity));
    if (force != Vec2{}) native.ApplyForceToCenter(ToBox2d(force), true);
}

void Rig::AfterStep() {
    if (!body) return;
    const Vec2 reached = FromBox2d(native.GetPosition());
    body->velocity = Simulated() ? FromBox2d(native.GetLinearVelocity()) : Vec2{};
    if (reached != place && Simulated()) {
        place = reached;
        object->SetPosition({place, object->Position().z});
        // Notes the version that this write caused, or the next Follow would take it for a move
        // from outside.
        version = object->WorldVersion();
    } else if (reached != place) {
        native.SetTransform(ToBox2d(place), angle);
    }
    placeAtLastStep = place;
}

std::uint64_t Rig::OrderOf(b2Body& body) {
    return body.GetUserData().pointer;
}

Collider& Rig::ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

void Rig::Reshape(Part& part) {
    ++seekersVersion;
    StaticsChange();
    part.nearby.version = 0;
    if (part.fixture) native.DestroyFixture(std::exchange(part.fixture, nullptr));
    // Stored even if no shape comes of it, so a collider too thin to touch is not tried again
    // until its outline or the stretch changes.
    part.outline = part.collider->LocalOutline();
    const std::optional<Shape> shape = MakeShape(*part.outline, stretch);
    if (!shape) return;

    b2FixtureDef definition;
    definition.shape = std::visit([](const b2Shape& kind) { return &kind; }, *shape);
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(part.collider);
    definition.friction = part.collider->friction;
    definition.isSensor = part.collider->isTrigger;
    // Box2D misses most pairs with a trigger, so it is left none of them: the world finds them all.
    if (definition.isSensor) definition.filter.maskBits = 0;
    part.fixture = native.CreateFixture(&definition);
    part.trigger = definition.isSensor;
    part.friction = definition.friction;
}

void Rig::StaticsChange() const {
    if (native.GetType() == b2_staticBody) ++staticsVersion;
}

// Box2D does not update contacts between bodies that are asleep or static, so dynamic bodies near
// the changed shape have to be woken to react to it.
void Rig::WakeNeighbours() {
    native.SetAwake(true);
    for (const Part& part : parts) {
        if (!part.fixture || part.fixture->IsSensor()) continue;
        ForFixturesNear(*native.GetWorld(), part.fixture->GetAABB(0), [](b2Fixture& other) {
            if (other.GetBody()->GetType() == b2_dynamicBody) other.GetBody()->SetAwake(true);
        });
    }
}

bool Rig::Simulated() const {
    return body->kind == Body::Kind::dynamic && !body->frozen;
}

bool Rig::Solid() const {
    return std::ranges::any_of(parts, [](const Part& part) { return !part.collider->isTrigger; });
}
