/*
 * Computes visibility, line crossings, rotations and sector outlines from its arguments alone,
 * with no state kept between calls. A box is tested corner by corner through the point test, and a
 * sector's rim points take their headings from `angle_360`. Parallel lines and tiny directions get
 * a fallback result.
 */
#include <algorithm>
#include <cmath>

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "framework/toolbox/utils.h"

namespace {

/// The sine of the least angle at which two lines count as crossing.
constexpr float kLeastSlant = 1e-5f;
// Compared with a squared length, so a direction must be longer than about 0.032 to be used.
constexpr float kLeastSquaredLookLength = 0.001f;

}  // namespace

bool Utils::IsVisible(Vec3 vPoint, const Camera& camera) {
    const Vec3 seen = camera.WorldToScreen(vPoint);
    return Rect{{}, Screen::PixelSize()}.Contains(seen) && seen.z >= camera.nearClip && seen.z <= camera.farClip;
}

bool Utils::IsVisible(const Bounds& bounds, const Camera& camera) {
    return std::ranges::any_of(bounds.Corners(), [&](Vec3 corner) { return IsVisible(corner, camera); });
}

bool Utils::LineIntersect(Vec2 vPoint1, Vec2 vDir1, Vec2 vPoint2, Vec2 vDir2, Vec2& vIntersect) {
    const Vec2 first = Normalized(vDir1);
    const Vec2 second = Normalized(vDir2);
    const float slant = Cross(first, second);
    const bool crossing = std::abs(slant) >= kLeastSlant;
    // With both directions at length 1, `slant` is the sine between them. For (0, 0) along (1, 0)
    // and (3, 5) along (0, 1), it is 1 and the other cross product is -5, which gives (3, 0).
    vIntersect = crossing ? vPoint2 + second * (Cross(first, vPoint1 - vPoint2) / slant) : Vec2{};
    return crossing;
}

Quat Utils::LookRotation(Vec3 forward, Quat defaultRotation) {
    return glm::dot(forward, forward) > kLeastSquaredLookLength ? ::LookRotation(forward) : defaultRotation;
}

Vec3 Utils::GetScreenPosition(Vec3 vWorldPos, const Camera& worldCamera) {
    // The result is a world position again: the main camera's point for the pixel where
    // `worldCamera` shows the input.
    return Ref(Camera::Main())->ScreenToWorld(worldCamera.WorldToScreen(vWorldPos));
}

std::vector<Vec4> Utils::GetSectorPos(float radius, float angleDegree, int segments) {
    // Both edges of the sector get a point, hence one gap fewer than points: 90 degrees in 3
    // segments makes steps of 45.
    const float step = segments > 1 ? angleDegree / float(segments - 1) : 0;
    std::vector<Vec4> points(1);
    for (int i = 0; i < std::max(segments, 1); ++i) {
        const Vec2 direction = Affine::Rotation(90 + angleDegree / 2 - float(i) * step).x;
        points.emplace_back(direction * radius, 0, angle_360({direction, 0}, {}) - 90);
    }
    return points;
}

float Utils::angle_360(Vec3 from_, Vec3 to_) {
    const glm::dvec2 direction = from_ - to_;
    const float angle = float(glm::degrees(std::acos(direction.x / std::hypot(direction.x, direction.y))));
    // `acos` covers only 0 to 180 degrees, so the sign of y picks the half: (0, -1) gives -90.
    return direction.y < 0 ? -angle : angle;
}
