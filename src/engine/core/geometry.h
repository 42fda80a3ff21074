#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"

/// A half line in space. Its direction has length one, or is zero.
struct Ray {
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(Normalized(direction)) {}

    Vec3 PointAt(float distance) const { return origin + direction * distance; }

    Vec3 origin, direction;
};

struct Plane {
    Plane(Vec3 normal, Vec3 point) : normal(Normalized(normal)), point(point) {}

    /// How far along the ray the plane lies. None when the ray is parallel to it or points away.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 normal, point;
};

/// A box in space whose edges follow the axes. Its surface belongs to it.
struct Bounds {
    static Bounds Between(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    Vec3 Min() const { return center - size * 0.5f; }
    Vec3 Max() const { return center + size * 0.5f; }
    /// Bits 0, 1 and 2 of a corner's index tell whether its x, y and z are the larger ones.
    std::array<Vec3, 8> Corners() const;
    bool Contains(Vec3 point) const;
    /// How far along the ray it enters the box: negative when it starts inside, none when it misses.
    std::optional<float> Raycast(const Ray& ray) const;
    bool operator==(const Bounds&) const = default;

    Vec3 center, size;
};

/// Positive when `b` lies to the left of `a`, and zero when they are parallel.
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Turns z towards `forward` and keeps y as near to the world's up as it can. No turn for a zero vector.
Quat LookRotation(Vec3 forward);
