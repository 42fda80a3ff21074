/*
 * Turns outlines into Box2D circles and polygons, with the map's stretch and shear already worked
 * into them, and finds where two such fixtures press into each other. Rigs build their fixtures
 * from MakeShape; the world asks PenetrationPoint about solid pairs of which neither is dynamic.
 */
#include "engine/physics/shapes.h"

#include "engine/core/geometry.h"

namespace {

/// How far from round, as a share of its radius, a circle may be stretched and still count as one.
constexpr float kRoundness = 0.12f;
constexpr float kLeastThickness = 4 * b2_linearSlop;
/// The corners of an octagon with the area of the unit circle.
constexpr float kOctagonLong = 0.974f;
constexpr float kOctagonShort = 0.403f;

b2CircleShape Circle(Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToBox2d(center);
    circle.m_radius = radius;
    return circle;
}

// Gives a box 4 corners and a rounded outline 8, the most Box2D allows. A capsule of size (0.5, 1)
// has the radius 0.25 and its upper hub at (0, 0.25), which yields the right-hand corners (0.2435,
// 0.351) and (0.101, 0.494). Set takes the convex hull, so the order of the corners does not
// matter.
b2PolygonShape Polygon(const Outline& outline, const Affine& map) {
    std::array<b2Vec2, b2_maxPolygonVertices> corners;
    int count = 0;
    const float radius = outline.cornerRadius;
    for (const Vec2& side : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}, Vec2{1, -1}}) {
        const Vec2 hub = outline.center + side * (outline.size / 2.0f - radius);
        corners[count++] = ToBox2d(map(hub + side * Vec2{kOctagonLong, kOctagonShort} * radius));
        if (radius > 0) corners[count++] = ToBox2d(map(hub + side * Vec2{kOctagonShort, kOctagonLong} * radius));
    }
    b2PolygonShape polygon;
    polygon.Set(corners.data(), count);
    return polygon;
}

template <class T>
const T* ShapeAs(const b2Fixture& fixture) {
    return static_cast<const T*>(fixture.GetShape());
}

}  // namespace

std::optional<Shape> MakeShape(const Outline& outline, const Affine& map) {
    const Vec2 sides = map.Stretch() * outline.size;
    const float area = std::abs(Cross(map.x, map.y)) * outline.size.x * outline.size.y;
    // Area over the longer side is the thickness. The negated comparison also turns away values
    // that are not numbers.
    if (!(area > kLeastThickness * std::max(sides.x, sides.y))) return std::nullopt;

    const float diameter = (sides.x + sides.y) / 2;
    const float shear = std::abs(glm::dot(Normalized(map.x), Normalized(map.y)));
    // Sides of 1.1 and 1 differ by 0.1, within 0.12 * 1.05, and make a circle of radius 0.525;
    // sides of 1.2 and 1 make an octagon.
    const bool round = outline.size == Vec2{2 * outline.cornerRadius} && shear <= kRoundness &&
                       std::abs(sides.x - sides.y) <= kRoundness * diameter;
    if (round) return Circle(map(outline.center), diameter / 2);
    return Polygon(outline, map);
}

std::optional<Vec2> PenetrationPoint(const b2Fixture& a, const b2Fixture& b) {
    const bool roundA = a.GetType() == b2Shape::e_circle;
    const bool roundB = b.GetType() == b2Shape::e_circle;
    if (roundA && !roundB) return PenetrationPoint(b, a);

    const b2Transform& placeA = a.GetBody()->GetTransform();
    const b2Transform& placeB = b.GetBody()->GetTransform();
    b2Manifold manifold;
    if (roundA) {
        b2CollideCircles(&manifold, ShapeAs<b2CircleShape>(a), placeA, ShapeAs<b2CircleShape>(b), placeB);
    } else if (roundB) {
        b2CollidePolygonAndCircle(&manifold, ShapeAs<b2PolygonShape>(a), placeA, ShapeAs<b2CircleShape>(b), placeB);
    } else {
        b2CollidePolygons(&manifold, ShapeAs<b2PolygonShape>(a), placeA, ShapeAs<b2PolygonShape>(b), placeB);
    }
    b2WorldManifold touch;
    touch.Initialize(&manifold, placeA, a.GetShape()->m_radius, placeB, b.GetShape()->m_radius);
    // Polygons have a skin, so two that abut already overlap by both skins.
    for (int i = 0; i < manifold.pointCount; ++i) {
        // With the usual slop of 0.005 the limit is -0.025: boxes that just abut stand at -0.02
        // and do not count.
        if (touch.separations[i] < -2 * b2_polygonRadius - b2_linearSlop) return FromBox2d(touch.points[i]);
    }
    return std::nullopt;
}
