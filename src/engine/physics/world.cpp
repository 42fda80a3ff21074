/*
 * Runs the physics step and turns its outcome into begin, stay and end callbacks. The rigs copy
 * their components in, Box2D advances, positions are copied back, and the touching pairs are
 * gathered and compared with those of the step before. Box2D's own contacts cover solid pairs with
 * a dynamic body; the others are found here, by a sweep among the fixtures of bodies and through
 * kept lists of nearby static ones. Pairs are sorted by the serial numbers of their colliders, so
 * the order of callbacks does not depend on memory addresses.
 */
#include "engine/physics/world.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/queries.h"
#include "engine/physics/shapes.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// How far around a body's fixture the static fixtures are gathered, so that the list holds while it moves a little.
constexpr float kReach = 1;
/// Two shapes that overlap may lie this far apart in their bounds, and more than the overlap tests allow.
constexpr float kBoundsSlack = b2_linearSlop;

bool Block(b2Fixture& a, b2Fixture& b) {
    return Rig::ColliderOf(a).Owner().layer == Layer::Default || Rig::ColliderOf(b).Owner().layer == Layer::Default;
}

/// Asked at every step, so a change of layer counts at once.
class LayerRule : public b2ContactListener {
    // Enabling lasts for one step, and a contact switched off here is neither solved nor counted
    // by FindTouches.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        contact->SetEnabled(Block(*contact->GetFixtureA(), *contact->GetFixtureB()));
    }
};

std::unique_ptr<b2World> NewWorld() {
    static LayerRule layerRule;
    auto world = std::make_unique<b2World>(b2Vec2{0, -Physics::kGravity});
    world->SetContactListener(&layerRule);
    return world;
}

bool Dynamic(const b2Fixture& fixture) {
    return fixture.GetBody()->GetType() == b2_dynamicBody;
}

b2AABB Grown(const b2AABB& area, float by) {
    return {area.lowerBound - b2Vec2{by, by}, area.upperBound + b2Vec2{by, by}};
}

bool Overlap(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

/// The callbacks for one stage of a touch.
struct Stage {
    void (Component::*trigger)(Collider&);
    void (Component::*contact)(const Contact&);
};
constexpr Stage kBegin{&Component::OnTriggerBegin, &Component::OnContactBegin};
constexpr Stage kStay{&Component::OnTriggerStay, &Component::OnContactStay};
constexpr Stage kEnd{&Component::OnTriggerEnd, &Component::OnContactEnd};

void Tell(Stage stage, const Collider& own, bool trigger, const Contact& contact) {
    const auto& components = own.Owner().Components();
    // The count is taken first, so components that a callback adds do not hear of this touch.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (!component.Running() || !component.HearsTouches()) continue;
        Guarded([&] { trigger ? (component.*stage.trigger)(contact.other) : (component.*stage.contact)(contact); });
    }
}

}  // namespace

World::World() : native(NewWorld()) {}

World::~World() = default;

World& World::Current() {
    static World world;
    return world;
}

Rig& World::RigOf(SceneObject& object) {
    const auto known = rigOfObject.find(&object);
    // The address may have passed from a destroyed object to a new one; the old rig's reference is
    // then empty, and a new rig takes over the entry.
    if (known != rigOfObject.end() && known->second->object) return *known->second;
    // A scene starts in a new world, where the order of contacts owes nothing to earlier scenes.
    if (std::ranges::all_of(rigs, &Rig::Empty)) {
        // The old rigs go first, as they destroy their bodies through the world that the next line
        // frees.
        DropEmptyRigs();
        native = NewWorld();
    }
    Rig& rig = *rigs.emplace_back(std::make_unique<Rig>(*native, object));
    rigOfObject[&object] = &rig;
    return rig;
}

b2World& World::UpToDate() {
    DropEmptyRigs();
    for (const auto& rig : rigs) rig->Follow();
    return *native;
}

void World::Step() {
    // Without time nothing moves or is reported, and BeforeStep could not divide by it.
    if (Time::Delta() == 0) return;
    DropEmptyRigs();
    for (const auto& rig : rigs) rig->BeforeStep();
    native->Step(Time::Delta(), kVelocityIterations, kPositionIterations);
    for (const auto& rig : rigs) rig->AfterStep();
    FindTouches();
    Report();
}

void World::DropEmptyRigs() {
    if (std::ranges::none_of(rigs, &Rig::Empty)) return;
    // The map goes first, because its test reads rigs that the next line destroys.
    std::erase_if(rigOfObject, [](const auto& entry) { return entry.second->Empty(); });
    std::erase_if(rigs, [](const auto& rig) { return rig->Empty(); });
}

void World::Add(b2Fixture& a, b2Fixture& b, Vec2 point) {
    Collider* first = &Rig::ColliderOf(a);
    Collider* second = &Rig::ColliderOf(b);
    // Serials 7 and 3 give the key {3, 7} whichever fixture came first, so a pair is recognised
    // from step to step.
    if (first->serial > second->serial) std::swap(first, second);
    touches.push_back({{first->serial, second->serial}, first, second, a.IsSensor() || b.IsSensor(), point});
}

void World::FindTouches() {
    touches.clear();

    for (b2Contact* contact = native->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2WorldManifold touch;
        contact->GetWorldManifold(&touch);
        Add(*contact->GetFixtureA(), *contact->GetFixtureB(), FromBox2d(touch.points[0]));
    }
    // What Box2D does not report: triggers, and solid colliders of which neither is dynamic.
    SeekAmongBodies();
    for (const auto& rig : rigs) {
        rig->ForSeekers([&](b2Fixture& seeker, Nearby& nearby) { SeekStatics(seeker, nearby); });
    }

    std::ranges::stable_sort(touches, {}, &Touch::key);
    const auto same = [](const Touch& a, const Touch& b) { return a.key == b.key; };
    // Leaves one touch per pair, the first found; Report needs unique keys in rising order.
    touches.erase(std::unique(touches.begin(), touches.end(), same), touches.end());
}

void World::SeekAmongBodies() {
    // The list holds bare fixture pointers, so it is rebuilt before use once a fixture of a body
    // has been made or destroyed.
    if (moversVersion != Rig::SeekersVersion()) {
        moversVersion = Rig::SeekersVersion();
        movers.clear();
        for (const auto& rig : rigs) rig->ForSeekers([&](b2Fixture& seeker, Nearby&) { movers.push_back({&seeker}); });
    }
    for (Mover& mover : movers) mover.bounds = Grown(mover.fixture->GetAABB(0), kBoundsSlack);
    // They move little in a step, so the order of the last one is nearly right.
    for (std::size_t i = 1; i < movers.size(); ++i) {
        for (std::size_t j = i; j > 0 && movers[j].bounds.lowerBound.x < movers[j - 1].bounds.lowerBound.x; --j) {
            std::swap(movers[j], movers[j - 1]);
        }
    }
    for (auto one = movers.begin(); one != movers.end(); ++one) {
        const b2AABB& bounds = one->bounds;
        // Sorted by left edge, the walk can stop early: with spans 0 to 2, 1 to 3 and 5 to 6, the
        // first is tried against the second and stops at the third.
        for (auto next = one + 1; next != movers.end() && next->bounds.lowerBound.x <= bounds.upperBound.x; ++next) {
            if (next->bounds.lowerBound.y > bounds.upperBound.y || bounds.lowerBound.y > next->bounds.upperBound.y) {
                continue;
            }
            b2Fixture* seeker = one->fixture;
            b2Fixture* other = next->fixture;
            if (seeker->GetBody() == other->GetBody()) continue;
            // The order along x changes as bodies pass each other; a fixed order of arguments
            // keeps the result from changing with it.
            if (Rig::OrderOf(*seeker->GetBody()) > Rig::OrderOf(*other->GetBody())) std::swap(seeker, other);
            Meet(*seeker, *other);
        }
    }
}

void World::SeekStatics(b2Fixture& seeker, Nearby& nearby) {
    const b2AABB& area = seeker.GetAABB(0);
    // A fixture from 0 to 1 along x gathers statics from -1 to 2 and keeps them until it leaves
    // that span or a static fixture changes, when the pointers may no longer hold.
    if (nearby.version != Rig::StaticsVersion() || !nearby.reach.Contains(area)) {
        nearby.reach = Grown(area, kReach);
        nearby.version = Rig::StaticsVersion();
        nearby.fixtures.clear();
        ForFixturesNear(*native, nearby.reach, [&](b2Fixture& other) {
            if (other.GetBody()->GetType() == b2_staticBody) nearby.fixtures.push_back(&other);
        });
    }
    const b2AABB near = Grown(area, kBoundsSlack);
    for (b2Fixture* other : nearby.fixtures) {
        if (b2TestOverlap(near, other->GetAABB(0))) Meet(seeker, *other);
    }
}

// Triggers meet on all layers and need no point, as their callbacks take only the collider. A
// solid pair with a dynamic body is left out, since FindTouches takes it from Box2D's contacts.
void World::Meet(b2Fixture& seeker, b2Fixture& other) {
    if (seeker.IsSensor() || other.IsSensor()) {
        if (Overlap(seeker, other)) Add(seeker, other, {});
    } else if (!Dynamic(seeker) && !Dynamic(other) && Block(seeker, other)) {
        if (const auto point = PenetrationPoint(seeker, other)) Add(seeker, other, *point);
    }
}

// If the last step left the keys {1, 2} and {1, 4} and this one finds {1, 2} and {2, 3}, the walk
// keeps {1, 2}, moves {1, 4} to the ended when it reaches {2, 3}, and notes {2, 3} as begun.
void World::Report() {
    // Both lists are ordered by key: one walk through them tells which pairs ended, began and stayed.
    earlier.swap(pairs);
    pairs.clear();
    auto was = earlier.begin();
    for (const Touch& touch : touches) {
        for (; was != earlier.end() && was->key < touch.key; ++was) ended.push_back(std::move(*was));
        if (was != earlier.end() && was->key == touch.key) {
            pairs.push_back(std::move(*was++));
        } else {
            begun.push_back(pairs.size());
            pairs.push_back({touch.key, touch.first, touch.second});
        }
        // Taken from the new touch, so a pair that becomes a trigger while touching goes on with
        // trigger callbacks, without an end and a new beginning.
        pairs.back().trigger = touch.trigger;
        pairs.back().point = touch.point;
    }
    std::move(was, earlier.end(), std::back_inserter(ended));
    earlier.clear();

    const auto tell = [](Stage stage, const Pair& pair) {
        if (!pair.first || !pair.second) return;
        Tell(stage, *pair.first, pair.trigger, {*pair.second, pair.point});
        Tell(stage, *pair.second, pair.trigger, {*pair.first, pair.point});
    };
    // The lists are complete before the first callback, so one that switches colliders on or off
    // affects the next step, not this walk.
    for (const Pair& pair : ended) tell(kEnd, pair);
    for (const std::size_t index : begun) tell(kBegin, pairs[index]);
    for (const Pair& pair : pairs) tell(kStay, pair);
    ended.clear();
    begun.clear();
}
