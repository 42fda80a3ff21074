/*
 * Measures rays against planes and boxes, tests points against boxes, and builds the rotation that
 * faces a direction. Distances along a ray are true lengths because `Ray` keeps its direction at
 * length one; a zero direction hits nothing.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(ray.direction, normal);
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(point - ray.origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::array<Vec3, 8> Bounds::Corners() const {
    std::array<Vec3, 8> corners;
    // Index 5 is binary 101, so it takes the larger x, the smaller y and the larger z.
    for (int i = 0; i < 8; ++i) corners[i] = glm::mix(Min(), Max(), glm::bvec3(i & 1, i & 2, i & 4));
    return corners;
}

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::lessThanEqual(Min(), point)) && glm::all(glm::lessThanEqual(point, Max()));
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    if (ray.direction == Vec3{}) return std::nullopt;
    const Vec3 toMin = Min() - ray.origin;
    const Vec3 toMax = Max() - ray.origin;
    float exit = std::numeric_limits<float>::infinity();
    float entry = -exit;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.direction[axis];
        if (speed != 0) {
            // The ray is in the box from its latest entry to its earliest exit over the axes. From
            // x = -3 along +x, a box from -1 to 1 gives 2 and 4.
            entry = std::max(entry, (speed > 0 ? toMin : toMax)[axis] / speed);
            exit = std::min(exit, (speed > 0 ? toMax : toMin)[axis] / speed);
        } else if (toMin[axis] > 0 || toMax[axis] < 0) {
            return std::nullopt;
        }
    }
    return entry <= exit && exit >= 0 ? std::optional(entry) : std::nullopt;
}

Quat LookRotation(Vec3 forward) {
    const float level = std::hypot(forward.x, forward.z);
    // Straight up or down has no heading, so yaw is 0.
    const float yaw = level > 0 ? std::atan2(forward.x, forward.z) : 0;
    return FromEuler(glm::degrees(Vec3{std::atan2(-forward.y, level), yaw, 0}));
}
