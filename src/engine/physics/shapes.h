#pragma once

#include <optional>
#include <variant>

#include <box2d/box2d.h>

#include "engine/physics/collider.h"

inline b2Vec2 ToBox2d(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromBox2d(b2Vec2 v) {
    return {v.x, v.y};
}

using Shape = std::variant<b2CircleShape, b2PolygonShape>;

/// The outline under a map. What is neither a box nor still nearly a circle becomes an octagon. None when it is
/// too thin to be touched.
std::optional<Shape> MakeShape(const Outline& outline, const Affine& map);

/// A point where the two press into each other; none when they are apart or only abut.
std::optional<Vec2> PenetrationPoint(const b2Fixture& a, const b2Fixture& b);
