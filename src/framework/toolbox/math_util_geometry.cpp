#include <algorithm>

#include "engine/scene/transform.h"
#include "framework/toolbox/math_util.h"

namespace {

template <class Map>
Bounds AroundMappedCorners(const Bounds& box, Map map) {
    Vec3 min = map(box.Min());
    Vec3 max = min;
    for (const Vec3& corner : box.Corners()) {
        const Vec3 mapped = map(corner);
        min = glm::min(min, mapped);
        max = glm::max(max, mapped);
    }
    return Bounds::Between(min, max);
}

bool OnSegment(float share) {
    return share > -MathUtil::FloatEpsilon && share < 1 + MathUtil::FloatEpsilon;
}

}  // namespace

Bounds MathUtil::DimensionToBound(Vec3 dim, BoundOriginType type) {
    if (type == BoundOriginType::BOT_BOTTOM_CENTER) return {{0, dim.y / 2, 0}, dim};
    if (type == BoundOriginType::BOT_LEFT_BOTTOM) return {dim * 0.5f, dim};
    return {{}, dim};
}

bool MathUtil::RaycastBound(const Ray& ray, const Bounds& bound) {
    return bound.Raycast(ray).has_value();
}

bool MathUtil::RaycastBound(const Ray& ray, const Bounds& bound, float& distance) {
    const std::optional<float> entry = bound.Raycast(ray);
    distance = entry.value_or(0);
    return entry.has_value();
}

bool MathUtil::BoundContainsPoint(const Bounds& bound, Vec3 pos) {
    return bound.Contains(pos);
}

bool MathUtil::Bound0ContainsBound1(const Bounds& bound0, const Bounds& bound1) {
    return bound0.Contains(bound1.Min()) && bound0.Contains(bound1.Max());
}

bool MathUtil::BoundIntersect(const Bounds& bound0, const Bounds& bound1) {
    return glm::all(glm::lessThanEqual(bound0.Min(), bound1.Max())) &&
           glm::all(glm::lessThanEqual(bound1.Min(), bound0.Max()));
}

bool MathUtil::BoundIntersect(const Bounds& bound0, const Bounds& bound1, Bounds& intersectBounds) {
    const Vec3 min = glm::max(bound0.Min(), bound1.Min());
    const Vec3 max = glm::min(bound0.Max(), bound1.Max());
    const bool overlap = glm::all(glm::lessThan(min, max));
    intersectBounds = overlap ? Bounds::Between(min, max) : Bounds{};
    return overlap;
}

Bounds MathUtil::TransformBounds(const Transform* tm, const Bounds& bd) {
    return tm ? TransformBounds(tm->WorldMatrix(), bd) : bd;
}

Bounds MathUtil::InverseTransformBounds(const Transform* tm, const Bounds& bd) {
    return tm ? AroundMappedCorners(bd, [tm](Vec3 corner) { return tm->InverseTransformPoint(corner); }) : bd;
}

Bounds MathUtil::TransformBounds(const Mat4& tm, const Bounds& bd) {
    return AroundMappedCorners(bd, [&tm](Vec3 corner) { return Vec3(tm * Vec4(corner, 1)); });
}

bool MathUtil::IsBoundsInvalide(const Bounds& bd) {
    return FloatEqual(std::min({bd.size.x, bd.size.y, bd.size.z}), 0);
}

bool MathUtil::CrossPoint(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Vec2& c) {
    c = {};
    const Vec2 u = p1 - p0;
    const Vec2 v = q1 - q0;
    // Equal slopes, without dividing; it also holds when either segment is a point.
    if (FloatEqual(u.x * v.y, u.y * v.x)) return false;
    const float alongP = Cross(q0 - p0, v) / Cross(u, v);
    const float alongQ = Cross(q0 - p0, u) / Cross(u, v);
    if (!OnSegment(alongP) || !OnSegment(alongQ)) return false;
    c = p0 + alongP * u;
    return true;
}

bool MathUtil::GetNearestCrossPoint(Vec2 p0, Vec2 p1, Vec2 r0, Vec2 r1, Vec2 r2, Vec2 r3, Vec2& pos) {
    std::optional<Vec2> nearest;
    for (const auto& [from, to] : {std::pair{r0, r1}, {r1, r2}, {r2, r3}, {r3, r0}}) {
        Vec2 crossing;
        if (!CrossPoint(p0, p1, from, to, crossing)) continue;
        if (!nearest || glm::distance(p0, crossing) < glm::distance(p0, *nearest)) nearest = crossing;
    }
    pos = nearest.value_or(Vec2{});
    return nearest.has_value();
}

bool MathUtil::GetNearestCrossPoint(Vec2 src, Vec2 dst, Vec2 min, Vec2 max, Vec2& cross) {
    cross = {};
    const Vec2 low = glm::min(src, dst);
    const Vec2 high = glm::max(src, dst);
    const bool beside = glm::any(glm::lessThan(high, min)) || glm::any(glm::lessThan(max, low));
    const bool inside = glm::all(glm::lessThan(min, low)) && glm::all(glm::lessThan(high, max));
    return !beside && !inside && GetNearestCrossPoint(src, dst, min, {max.x, min.y}, max, {min.x, max.y}, cross);
}
