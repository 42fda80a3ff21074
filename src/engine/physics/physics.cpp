/*
 * Answers ray and point questions about colliders and passes the step on to the world. Both
 * queries first bring the rigs up to date, so they see moves made since the last step, and pass
 * over fixtures whose object is on none of the wanted layers.
 */
#include "engine/physics/physics.h"

#include "engine/physics/queries.h"
#include "engine/physics/shapes.h"
#include "engine/physics/world.h"
#include "engine/scene/scene_object.h"

namespace {

bool OnLayers(b2Fixture& fixture, LayerMask layers) {
    return MaskOf(Rig::ColliderOf(fixture).Owner().layer) & layers;
}

class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(LayerMask layers) : layers(layers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        constexpr float kPassThrough = -1;
        if (!OnLayers(*fixture, layers)) return kPassThrough;
        hit.emplace(RayHit{Rig::ColliderOf(*fixture), FromBox2d(point)});
        // Shortens the ray to this hit, so Box2D goes on to report nearer ones only and the last
        // hit stored is the nearest.
        return fraction;
    }

    std::optional<RayHit> hit;

private:
    const LayerMask layers;
};

}  // namespace

std::optional<RayHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    const Vec2 end = origin + Normalized(direction) * distance;
    if (end == origin) return std::nullopt;
    NearestHit nearest(layers);
    World::Current().UpToDate().RayCast(&nearest, ToBox2d(origin), ToBox2d(end));
    return nearest.hit;
}

std::vector<Collider*> Physics::CollidersAt(Vec2 point, LayerMask layers) {
    std::vector<Collider*> found;
    const b2Vec2 spot = ToBox2d(point);
    ForFixturesNear(World::Current().UpToDate(), {spot, spot}, [&](b2Fixture& fixture) {
        // The area query compares bounds alone, and a point beside a circle can lie within its
        // bounds.
        if (OnLayers(fixture, layers) && fixture.TestPoint(spot)) found.push_back(&Rig::ColliderOf(fixture));
    });
    return found;
}

void Physics::Step() {
    World::Current().Step();
}
