/*
 * Helps to aim and to draw what is aimed: a ray finds where a shot lands, a tilt turns an object
 * towards that point, and a row of cloned pieces fills the distance.
 */
#include "gameplay/character/aiming.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr float kRayLength = 1000;

}  // namespace

Bite AimRay(Vec3 origin, Vec3 direction) {
    const auto hit = Physics::Raycast(origin, direction, kRayLength, MaskOf(Layer::Default));
    return hit ? Bite{{hit->point, 0}, hit->collider.Owner()} : Bite{};
}

float TiltTowards(Vec3 from, Vec3 to) {
    const float tilt = AngleBetween(to - from, {0, 1});
    // The angle has no sign, so the side decides it: a target straight to the right gives -90, one
    // to the left 90.
    return from.x < to.x ? -tilt : tilt;
}

void SetSpriteOrLog(SceneObject* object, const std::string& folder, const std::string& name, const char* complaint) {
    auto sprite = Resources::Load<Sprite>(folder + name);
    if (!sprite || !object) return Log::Error(complaint + name);
    object->Require<SpriteRenderer>().sprite = std::move(sprite);
}

void PieceRow::Lay(SceneObject& model, float length) {
    // Rounds down: 2 units at 0.8 apart give a count of 2.
    const int count = int(length / spacing);
    while (int(pieces.size()) < count) Add(model.Clone(model.Parent()));
    for (int i = 0; const Ref<SceneObject>& piece : pieces) {
        piece->SetLocalPosition({0, spacing * float(i), 0});
        piece->SetActive(i++ <= count);
    }
}
