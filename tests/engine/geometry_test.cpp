/*
 * Checks ray entry into boxes and the rotation that looks along a direction, edge cases included.
 */
#include "engine/core/geometry.h"

#include <gmock/gmock.h>

TEST(Geometry, RaysEnterBoxes) {
    // The second value is the full size, so the box reaches from 4 to 6 along z. Entries are
    // distances, whatever the ray's length: a direction of 3 still gives 4. A ray that starts
    // inside gets a negative entry, here -1, for the face behind it.
    const Bounds box{{0, 0, 5}, {2, 2, 2}};
    const struct {
        const char* story;
        Ray ray;
        std::optional<float> entry;
    } cases[] = {
        {"head on", {{0, 0, 0}, {0, 0, 3}}, 4},        {"from behind", {{0, 0, 9}, {0, 0, -1}}, 3},
        {"along a face", {{1, 0, 0}, {0, 0, 1}}, 4},   {"from inside", {{0, 0, 5}, {1, 0, 0}}, -1},
        {"beside it", {{1.1f, 0, 0}, {0, 0, 1}}, {}},  {"pointing away", {{0, 0, 0}, {0, 0, -1}}, {}},
        {"slanting past", {{0, 0, 0}, {1, 0, 1}}, {}}, {"without a direction", {{0, 0, 5}, {}}, {}},
    };
    for (const auto& [story, ray, entry] : cases) EXPECT_EQ(box.Raycast(ray), entry) << story;
}

TEST(Geometry, LookRotationPointsZAlongTheDirectionWithoutRolling) {
    for (const Vec3& forward : {Vec3{0, 0, 2}, {0, 0, -1}, {3, 0, 0}, {1, 2, -3}, {0, 1, 0}, {0, -1, 0}}) {
        const Quat look = LookRotation(forward);
        EXPECT_LT(glm::distance(look * Vec3{0, 0, 1}, glm::normalize(forward)), 1e-5f);
        EXPECT_NEAR((look * Vec3{1, 0, 0}).y, 0, 1e-5f);
        EXPECT_GT((look * Vec3{0, 1, 0}).y, -1e-5f);
    }
    // No direction gives the identity; Quat takes w first.
    EXPECT_EQ(LookRotation({}), Quat(1, 0, 0, 0));
}
