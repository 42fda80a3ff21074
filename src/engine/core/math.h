#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Size = glm::ivec2;

/// Channels run from 0 to 1; alpha is not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);
    static constexpr Color FromRgb(std::uint32_t rgb) {
        return {float(rgb >> 16 & 0xff) / 255, float(rgb >> 8 & 0xff) / 255, float(rgb & 0xff) / 255, 1};
    }

    Color Faded(float opacity) const { return {r, g, b, a * opacity}; }
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

/// An upright rectangle between two corners.
struct Rect {
    Vec2 min, max;

    static Rect At(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
    static Rect Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    /// The point at a share of the width and height: (0, 0) is `min`, (1, 1) is `max`.
    Vec2 PointAt(Vec2 share) const { return min + Size() * share; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

/// A map of the plane onto itself: where the two axes and the origin go.
struct Affine {
    Vec2 x{1, 0}, y{0, 1}, origin;

    /// The matrix as seen along z.
    static Affine Flatten(const Mat4& m) { return {Vec2(m[0]), Vec2(m[1]), Vec2(m[3])}; }
    static Affine Translation(Vec2 offset) { return {.origin = offset}; }
    static Affine Scaling(Vec2 scale) { return {{scale.x, 0}, {0, scale.y}}; }
    /// Turns x towards y.
    static Affine Rotation(float degrees);

    Vec2 operator()(Vec2 point) const { return x * point.x + y * point.y + origin; }
    /// The smallest upright rectangle around the mapped one.
    Rect operator()(const Rect& rect) const;
    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.origin)};
    }
    /// How much each axis is stretched.
    Vec2 Stretch() const { return {glm::length(x), glm::length(y)}; }
};

/// The vector at length one; one too short to have a direction gives zero.
template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>{};
}

/// Goes from `from` towards `to` by at most `step`, and lands on it exactly.
template <glm::length_t N>
glm::vec<N, float> MoveTowards(glm::vec<N, float> from, glm::vec<N, float> to, float step) {
    const float distance = glm::distance(from, to);
    return distance <= step || distance == 0 ? to : from + (to - from) * (step / distance);
}

/// Unsigned, in degrees; 0 when either vector is zero.
float AngleBetween(Vec2 a, Vec2 b);

bool Approximately(float a, float b);

/// One step of a critically damped spring that covers most of the way in `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Degrees about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle from 0 up to 360. Whole degrees come back exactly, so a rotation may be compared with 90 or 270.
Vec3 ToEuler(Quat rotation);
