#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/layers.h"

class Collider;

struct RayHit {
    Collider& collider;
    Vec2 point;
};

/// The plane in which bodies move and colliders meet. The same moves give the same results on every machine.
namespace Physics {

constexpr float kGravity = 9.81f;

/// The nearest collider on one of the layers, triggers included. One that the ray starts in is passed over.
std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers);
/// The colliders on those layers that contain the point.
std::vector<Collider*> CollidersAt(Vec2 point, LayerMask layers);

/// For the loop: moves the bodies, then tells the running components of both objects of each pair what has ended,
/// what has begun, and what lasts (from its first step on), oldest colliders first. So a collider that is switched
/// off reports its ends at the next step; one that is destroyed reports none.
void Step();

}  // namespace Physics
