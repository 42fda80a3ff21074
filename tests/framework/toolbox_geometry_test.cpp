/*
 * Checks the toolbox geometry against values that can be worked out by hand: crossings, angles,
 * planes, boxes, camera views and a round mask. The crossing tests are tables run through Check,
 * while the box and camera tests place their objects with a Driver and JSON. Drawing is checked by
 * reading single pixels back, so the expected positions follow from the window and texture sizes.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/writable_texture.h"
#include "framework/toolbox/math_util.h"
#include "framework/toolbox/sys_util.h"
#include "framework/toolbox/utils.h"
#include "support/driver.h"
#include "support/near.h"

namespace {

using namespace Kelmor;
using testing::ElementsAre;

// The meaning of b and d depends on the function: directions from a and c for LineIntersect, end
// points for CrossPoint. For GetNearestCrossPoint, a to b is the segment, and c and d are opposite
// corners of a box.
struct Crossing {
    const char* story;
    Vec2 a, b, c, d;
    std::optional<Vec2> at;
};

void Check(bool (*cross)(Vec2, Vec2, Vec2, Vec2, Vec2&), std::initializer_list<Crossing> cases) {
    for (const auto& [story, a, b, c, d, at] : cases) {
        // Starts away from the expected points, so a function that leaves it alone when nothing
        // crosses fails: it must be set to zero.
        Vec2 found{9, 9};
        EXPECT_EQ(cross(a, b, c, d, found), at.has_value()) << story;
        EXPECT_THAT(found, IsAt(at ? at->x : 0, at ? at->y : 0)) << story;
    }
}

TEST(ToolboxGeometry, LinesCross) {
    // Lines run both ways: in the second case (3, 4) goes back by two times (2, 2) to reach y = 0
    // at x = -1.
    Check(Utils::LineIntersect, {{"ahead", {0, 0}, {1, 0}, {3, 4}, {0, -1}, Vec2{3, 0}},
                                 {"behind", {0, 0}, {1, 0}, {3, 4}, {2, 2}, Vec2{-1, 0}},
                                 {"starting on it", {0, 1}, {1, 1}, {2, 3}, {0, 1}, Vec2{2, 3}},
                                 {"parallel", {0, 0}, {1, 2}, {3, 4}, {2, 4}, {}},
                                 {"opposite", {0, 0}, {1, 2}, {3, 4}, {-1, -2}, {}}});
}

TEST(ToolboxGeometry, SegmentsCross) {
    Check(MathUtil::CrossPoint, {{"upright", {0, 0}, {2, 0}, {1, -1}, {1, 1}, Vec2{1, 0}},
                                 {"mirrored slopes", {0, 0}, {2, 2}, {0, 2}, {2, 0}, Vec2{1, 1}},
                                 {"end to end", {0, 0}, {2, 1}, {2, 1}, {3, 5}, Vec2{2, 1}},
                                 {"first too short", {0, 0}, {0.99f, 0}, {1, -1}, {1, 1}, {}},
                                 {"second too short", {0, 0}, {2, 0}, {1, 0.01f}, {1, 1}, {}},
                                 {"overlapping", {0, 0}, {2, 2}, {1, 1}, {3, 3}, {}},
                                 {"a point", {1, 0}, {1, 0}, {1, -1}, {1, 1}, {}}});
    // Of several crossings the one nearest to a wins, so reversing the segment moves the result
    // from x = 0 to x = 2.
    Check(MathUtil::GetNearestCrossPoint, {{"through", {-5, 1}, {5, 1}, {0, 0}, {2, 2}, Vec2{0, 1}},
                                           {"back", {5, 1}, {-5, 1}, {0, 0}, {2, 2}, Vec2{2, 1}},
                                           {"out", {1, 1}, {1, 5}, {0, 0}, {2, 2}, Vec2{1, 2}},
                                           {"inside", {1, 1}, {1, 1.99999f}, {0, 0}, {2, 2}, {}},
                                           {"past a corner", {-2, 1}, {1, 4}, {0, 0}, {2, 2}, {}}});
}

TEST(ToolboxGeometry, AnglesDistancesAndPlanes) {
    for (const auto& [x, y, angle] : {std::array{1, 0, 0}, {3, 3, 45}, {0, -1, -90}, {-1, 0, 180}, {-1, -1, -135}}) {
        EXPECT_FLOAT_EQ(Utils::angle_360({x + 1, y + 1, 7}, {1, 1, 0}), angle);
    }
    EXPECT_TRUE(std::isnan(Utils::angle_360({}, {})));
    const float side = std::sqrt(2.0f);
    // The centre comes first, then three points at radius 2, from 45 degrees left of up to 45
    // right. Asking for 0 points still gives the left edge.
    EXPECT_THAT(Utils::GetSectorPos(2, 90, 3),
                ElementsAre(IsAt(0, 0), IsAt(-side, side, 0, 45), IsAt(0, 2), IsAt(side, side, 0, -45)));
    EXPECT_THAT(Utils::GetSectorPos(2, 90, 0), ElementsAre(IsAt(0, 0), IsAt(-side, side, 0, 45)));

    Vec3 point;
    EXPECT_FLOAT_EQ(Utils::DistanceFromPointToLine(Vec3{7, 3, 4}, {}, {2, 0, 0}, point), 5);
    EXPECT_THAT(point, IsAt(7, 0));
    // The plane y = 1 with a normal of length 2; from y = 3 the ray falls by 2 and so moves 2
    // along x.
    const Plane floor({0, 2, 0}, {0, 1, 0});
    EXPECT_TRUE(SysUtil::RaycastPlane({0, 3, 0}, {5, -5, 0}, floor, point));
    EXPECT_THAT(point, IsAt(2, 1));
    for (const Vec3& away : {Vec3{0, 1, 0}, {1, 0, 0}})
        EXPECT_FALSE(SysUtil::RaycastPlane({0, 3, 0}, away, floor, point));
    EXPECT_THAT(point, IsAt(0, 0));
    EXPECT_THAT(SysUtil::MakeOrientation({4, 9, 5}, {1, 0, 1}), IsAt(0.6f, 0, 0.8f));

    const Quat fallback = FromEuler({0, 0, 90});
    EXPECT_EQ(Utils::LookRotation({0, 0.01f, 0}, fallback), fallback);
    EXPECT_THAT(ToEuler(Utils::LookRotation({1, 0, 0}, fallback)), IsAt(0, 90));
}

TEST(ToolboxGeometry, Boxes) {
    const Bounds box = MathUtil::DimensionToBound({2, 4, 6}, BoundOriginType::BOT_LEFT_BOTTOM);
    EXPECT_THAT(box.Min(), IsAt(0, 0, 0));
    EXPECT_THAT(MathUtil::DimensionToBound({2, 4, 6}, BoundOriginType::BOT_BOTTOM_CENTER).Min(), IsAt(-1, 0, -3));

    float distance = -1;
    EXPECT_TRUE(MathUtil::RaycastBound({{-3, 1, 1}, {1, 0, 0}}, box, distance));
    EXPECT_FLOAT_EQ(distance, 3);
    EXPECT_FALSE(MathUtil::RaycastBound({{-3, 1, 1}, {-1, 0, 0}}, box));

    Bounds shared;
    EXPECT_TRUE(MathUtil::BoundIntersect(box, Bounds::Between({1, 1, 1}, {9, 2, 9}), shared));
    EXPECT_EQ(shared, Bounds::Between({1, 1, 1}, {2, 2, 6}));
    EXPECT_TRUE(MathUtil::Bound0ContainsBound1(box, shared));
    EXPECT_FALSE(MathUtil::Bound0ContainsBound1(shared, box));
    const Bounds touching = Bounds::Between({2, 0, 0}, {3, 1, 1});
    // Touching faces count here but not in the call that returns the shared box, which leaves an
    // invalid one.
    EXPECT_TRUE(MathUtil::BoundIntersect(box, touching));
    EXPECT_FALSE(MathUtil::BoundIntersect(box, touching, shared));
    EXPECT_TRUE(MathUtil::IsBoundsInvalide(shared));

    Driver game;
    const SceneObject& frame = game.Build(R"({"position": [10, 0], "rotation": 90, "scale": [2, 2, 1]})");
    // Scaled by 2 the box is 4 by 8, a quarter turn lays it over x from -8 to 0, and the move by
    // 10 gives 2 to 10.
    const Bounds inWorld = MathUtil::TransformBounds(&frame, box);
    EXPECT_THAT(inWorld.Min(), IsAt(2, 0, 0));
    EXPECT_THAT(inWorld.Max(), IsAt(10, 4, 6));
    EXPECT_THAT(MathUtil::InverseTransformBounds(&frame, inWorld).Max(), IsAt(2, 4, 6));
    EXPECT_EQ(MathUtil::TransformBounds(nullptr, box), box);
}

TEST(ToolboxGeometry, WhatCamerasSee) {
    Driver game({.windowSize = {200, 100}});
    const auto& map = game.Build(R"({"position": [100, 0], "components": {"Camera": {"orthographicSize": 50}}})");
    const auto& camera = game.Build(R"({"components": {"Camera": {"depth": 1, "nearClip": 1}}})").Require<Camera>();
    // In a 200 by 100 window this camera sees 10 units to each side and 5 up and down, and points
    // on those limits still count as visible.
    EXPECT_TRUE(Utils::IsVisible(Vec3{10, -5, 1}, camera));
    for (const Vec3& point : {Vec3{10.1f, 0, 1}, {0, -5.1f, 1}, {0, 0, 0.9f}, {0, 0, 101}}) {
        EXPECT_FALSE(Utils::IsVisible(point, camera));
    }
    EXPECT_TRUE(Utils::IsVisible(Bounds{{11, -6, 0}, {4, 4, 4}}, camera));
    EXPECT_FALSE(Utils::IsVisible(Bounds{{0, 0, 5}, {40, 40, 4}}, camera));
    // One pixel is one unit for the map's camera and a tenth for the other, so (50, 10) off centre
    // becomes (5, 1).
    EXPECT_THAT(Utils::GetScreenPosition({150, 10, 3}, map.Require<Camera>()), IsAt(5, 1, 3));
    EXPECT_THAT(MathUtil::MousePosToGUIPos({5, 30, 2}), IsAt(5, 70, 2));

    const Color red{1, 0, 0};
    // Off the edges of pixels, which the software renderer rounds differently.
    SysUtil::DrawDebugDimension({4, 2, 1}, BoundOriginType::BOT_LEFT_BOTTOM, {2.05f, 0.95f, 5}, red);
    const Bitmap picture = Engine::Capture();
    // At 10 pixels a unit from the centre (100, 50), the box spans 120.5 to 160.5 across and 20.5
    // to 40.5 down; only its outline is drawn.
    for (const Size& edge : {Size{120, 30}, {160, 30}, {140, 20}, {140, 40}})
        EXPECT_EQ(picture.At(edge.x, edge.y), red);
    EXPECT_NE(picture.At(140, 30), red);
    game.Step();
    EXPECT_NE(Engine::Capture().At(120, 30), red);
}

TEST(ToolboxGeometry, AMaskSweepsClockwiseFromTheTop) {
    const Color masked{0, 0, 0};
    const auto sweep = [&](float angle, TextureFormat format = TextureFormat::rgb24) {
        WritableTexture texture({4, 4}, format);
        MathUtil::CalMaskTex(texture, masked, {}, angle);
        std::string rows;
        // Pixel centres decide: that of the third pixel in the top row lies at about 18 degrees,
        // so a sweep of 30 takes it and leaves its right neighbour at 45.
        for (int i = 0; i < 16; ++i) rows += texture.Pixels().At(i % 4, i / 4) == masked ? '#' : '.';
        return rows;
    };
    EXPECT_EQ(sweep(-5), "................");
    EXPECT_EQ(sweep(30), "..#.............");
    EXPECT_EQ(sweep(90), "..##..##........");
    EXPECT_EQ(sweep(200), "..##..##..##.###");
    EXPECT_EQ(sweep(330), "#.##############");
    EXPECT_EQ(sweep(400), "################");
    EXPECT_EQ(sweep(400, TextureFormat::alpha8), "................");
}

}  // namespace
