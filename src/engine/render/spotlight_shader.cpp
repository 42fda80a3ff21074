/*
 * Draws the surface's colour around a hole as two rings of 64 four-cornered pieces: one that fades
 * in from the hole's rim, and an opaque one that reaches past the surface's corners, where the
 * clip cuts it off.
 */
#include <algorithm>
#include <numbers>

#include "engine/render/material.h"
#include "engine/render/painter.h"

namespace {

constexpr int kSegments = 64;
constexpr float kSoftEdge = 14;

/// Covers the surface with its colour, except for a soft round hole of radius "_Slider" around "_Center", both in
/// the surface's own units.
void DrawSpotlight(Painter& painter, const Material& material, const Shader::Surface& surface) {
    const Vec2 center{material.GetVector("_Center")};
    const float radius = std::max(material.GetFloat("_Slider"), 0.0f);
    // A radius of 0 drops the soft edge as well, so a closed hole leaves no faint spot.
    const float edge = radius > 0 ? radius + kSoftEdge : 0;
    // Far enough for a centre outside the surface too: the way to the surface's middle plus its
    // whole diagonal.
    const float beyond = edge + glm::length(center - surface.area.Center()) + glm::length(surface.area.Size());

    const auto outerClip = painter.Clip();
    painter.NarrowClip(surface.toWorld(surface.area));
    painter.Bind(static_cast<const Raster*>(nullptr));
    const auto corner = [&](int segment, float distance, float opacity) {
        // The remainder gives segment 64 the very angle of segment 0, so the ring closes without a
        // gap.
        const float angle = 2 * std::numbers::pi_v<float> * float(segment % kSegments) / kSegments;
        return Painter::Corner{
            center + distance * Vec2{std::cos(angle), std::sin(angle)}, {}, surface.color.Faded(opacity)};
    };
    for (int i = 0; i < kSegments; ++i) {
        painter.Polygon(surface.toWorld, std::array{corner(i, radius, 0), corner(i + 1, radius, 0),
                                                    corner(i + 1, edge, 1), corner(i, edge, 1)});
        painter.Polygon(surface.toWorld, std::array{corner(i, edge, 1), corner(i + 1, edge, 1),
                                                    corner(i + 1, beyond, 1), corner(i, beyond, 1)});
    }
    painter.SetClip(outerClip);
}

const Shader kSpotlight{"Spotlight", DrawSpotlight};

}  // namespace
