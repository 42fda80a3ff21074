/*
 * Draws a surface as a fan of triangles around its centre, cut off at the angle that the fill
 * share gives.
 */
#include <algorithm>
#include <numbers>

#include "engine/render/material.h"
#include "engine/render/painter.h"

namespace {

constexpr int kSides = 8;

/// Shows the share "_Fill" of the surface, swept clockwise from the top like a clock's hand.
void DrawDial(Painter& painter, const Material& material, const Shader::Surface& surface) {
    const Vec2 texel = surface.texture ? surface.area.Size() / surface.texture->Extent() : Vec2{1};
    const float fill = std::clamp(material.GetFloat("_Fill"), 0.0f, 1.0f);
    if (fill == 0 || !painter.Bind(surface.texture, surface.toWorld, texel)) return;

    const auto corner = [&](Vec2 uv) { return Painter::Corner{surface.area.PointAt(uv), uv, surface.color}; };
    const auto onEdge = [&](float turns) {
        const float angle = 2 * std::numbers::pi_v<float> * turns;
        const Vec2 hand{std::sin(angle), std::cos(angle)};
        // Dividing by the larger part pushes the point from the circle out to the square: an
        // eighth of a turn lands on the corner (1, 1).
        return corner(0.5f + 0.5f * hand / std::max(std::abs(hand.x), std::abs(hand.y)));
    };
    std::vector fan{corner(Vec2{0.5f})};
    // Every odd eighth is a corner of the square, which the outline must not cut. A fill of 0.3
    // gives points at 0, 0.125 and 0.25, then the last at 0.3.
    for (int side = 0; float(side) < fill * kSides; ++side) fan.push_back(onEdge(float(side) / kSides));
    fan.push_back(onEdge(fill));
    painter.Polygon(surface.toWorld, fan);
}

const Shader kDial{"Dial", DrawDial};

}  // namespace
