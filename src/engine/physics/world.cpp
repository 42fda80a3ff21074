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

bool Block(b2Fixture& a, b2Fixture& b) {
    return Rig::ColliderOf(a).Owner().layer == Layer::Default || Rig::ColliderOf(b).Owner().layer == Layer::Default;
}

/// Asked at every step, so a change of layer counts at once.
class LayerRule : public b2ContactListener {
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
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (!component.Running()) continue;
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
    if (known != rigOfObject.end() && known->second->object) return *known->second;
    // A scene starts in a new world, where the order of contacts owes nothing to earlier scenes.
    if (std::ranges::all_of(rigs, &Rig::Empty)) {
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
    if (Time::Delta() == 0) return;
    DropEmptyRigs();
    for (const auto& rig : rigs) rig->BeforeStep();
    native->Step(Time::Delta(), kVelocityIterations, kPositionIterations);
    for (const auto& rig : rigs) rig->AfterStep();
    Report(FindPairs());
}

void World::DropEmptyRigs() {
    if (std::ranges::none_of(rigs, &Rig::Empty)) return;
    std::erase_if(rigOfObject, [](const auto& entry) { return entry.second->Empty(); });
    std::erase_if(rigs, [](const auto& rig) { return rig->Empty(); });
}

std::vector<World::Pair> World::FindPairs() const {
    std::vector<Pair> found;
    const auto add = [&](b2Fixture& a, b2Fixture& b, Vec2 point) {
        Collider* first = &Rig::ColliderOf(a);
        Collider* second = &Rig::ColliderOf(b);
        if (first->serial > second->serial) std::swap(first, second);
        found.push_back({{first->serial, second->serial}, first, second, a.IsSensor() || b.IsSensor(), point});
    };

    for (b2Contact* contact = native->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2WorldManifold touch;
        contact->GetWorldManifold(&touch);
        add(*contact->GetFixtureA(), *contact->GetFixtureB(), FromBox2d(touch.points[0]));
    }
    // What Box2D does not report: triggers, and solid colliders of which neither is dynamic.
    for (const auto& rig : rigs) {
        for (b2Fixture* seeker = rig->FirstSeeker(); seeker; seeker = seeker->GetNext()) {
            ForFixturesNear(*native, seeker->GetAABB(0), [&](b2Fixture& other) {
                if (other.GetBody() == seeker->GetBody()) return;
                if (seeker->IsSensor() || other.IsSensor()) {
                    if (Overlap(*seeker, other)) add(*seeker, other, {});
                } else if (!Dynamic(*seeker) && !Dynamic(other) && Block(*seeker, other)) {
                    if (const auto point = PenetrationPoint(*seeker, other)) add(*seeker, other, *point);
                }
            });
        }
    }

    std::ranges::stable_sort(found, {}, &Pair::key);
    const auto same = [](const Pair& a, const Pair& b) { return a.key == b.key; };
    found.erase(std::unique(found.begin(), found.end(), same), found.end());
    return found;
}

void World::Report(std::vector<Pair> present) {
    const std::vector<Pair> earlier = std::exchange(pairs, std::move(present));
    const auto report = [](Stage stage, const std::vector<Pair>& these, const std::vector<Pair>& except) {
        for (const Pair& pair : these) {
            if (!pair.first || !pair.second || std::ranges::binary_search(except, pair.key, {}, &Pair::key)) continue;
            Tell(stage, *pair.first, pair.trigger, {*pair.second, pair.point});
            Tell(stage, *pair.second, pair.trigger, {*pair.first, pair.point});
        }
    };
    report(kEnd, earlier, pairs);
    report(kBegin, pairs, earlier);
    report(kStay, pairs, {});
}
