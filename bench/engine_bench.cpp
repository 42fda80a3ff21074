#include <benchmark/benchmark.h>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "support/driver.h"

namespace {

/// Moves its object in every frame, as a trap does.
class Shuttle : public Component {
    void OnWake() override { home = Owner().LocalPosition(); }
    void OnFrame() override { Owner().SetLocalPosition(home + Vec3{std::sin(Time::Now()), 0, 0}); }

    Vec3 home;
};

/// Keeps its body from falling asleep.
class Hopper : public Component {
    void OnContactBegin(const Contact&) override { Owner().Require<Body>().velocity.y = 5; }
};

/// Fifty objects: a floor and six more walls, a hopping body, two moving triggers, three armatures, and sprites of
/// which ten move.
void AddBay(int index) {
    SceneObject& bay = SceneObject::Create("bay");
    bay.SetPosition({index % 10 * 20, index / 10 * 20, 0});
    const auto add = [&](Vec2 position) -> SceneObject& {
        SceneObject& object = SceneObject::Create("thing", &bay);
        object.SetLocalPosition({position, 0});
        object.Add<SpriteRenderer>();
        return object;
    };
    add({0, 0}).Add<BoxCollider>().size = {16, 1};
    for (int i = 0; i < 6; ++i) add({i * 2 - 6, 8}).Add<BoxCollider>();

    SceneObject& hopper = add({0, 2});
    hopper.Add<BoxCollider>();
    hopper.Add<Body>();
    hopper.Add<Hopper>();
    for (const float height : {1.5f, 2.5f}) {
        SceneObject& trigger = add({0, height});
        trigger.Add<CircleCollider>().isTrigger = true;
        trigger.Add<Body>().kind = Body::Kind::kinematic;
        trigger.Add<Shuttle>();
    }
    for (int i = 0; i < 3; ++i) {
        auto& armature = add({i, 4}).Add<Armature>();
        armature.data = Resources::Load<ArmatureData>("Armature/scout");
        armature.Play("idle");
    }
    for (int i = 0; i < 36; ++i) {
        SceneObject& sprite = add({i, 5});
        if (i < 10) sprite.Add<Shuttle>();
    }
}

/// A frame without drawing. For each 500 objects there are 100 colliders and 30 armatures.
void EngineFrame(benchmark::State& state) {
    Driver game;
    for (int bay = 0; bay < state.range(0) / 50; ++bay) AddBay(bay);
    game.Run(2s);
    for (auto _ : state) game.Step();
}
BENCHMARK(EngineFrame)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
