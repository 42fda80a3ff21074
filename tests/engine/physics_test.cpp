/*
 * Drives the physics through scene objects and checks what a game sees of it: positions, contact
 * and trigger events, and the results of rays and point queries. PhysicsTest::Box() makes the
 * bodies and walls and gives them a Witness, which writes down events while the Driver steps.
 * Seen() then takes those notes away, so a test reads them in stretches, change by change.
 * Transforms are moved directly in several tests, and the physics has to notice that by itself at
 * the next steps.
 */
#include "engine/physics/physics.h"

#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr LayerMask kSolidThings = MaskOf(Layer::Default);

/// Writes down what begins and ends.
struct Witness : Component {
    void OnTriggerBegin(Collider& other) override { seen.push_back("enter " + other.Owner().name); }
    // Only counted, so that the list holds beginnings and ends alone and can be compared whole.
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerEnd(Collider& other) override { seen.push_back("leave " + other.Owner().name); }
    void OnContactBegin(const Contact& contact) override {
        seen.push_back("touch " + contact.other.Owner().name);
        point = contact.point;
    }
    void OnContactEnd(const Contact& contact) override { seen.push_back("part " + contact.other.Owner().name); }

    std::vector<std::string> seen;
    int stays = 0;
    Vec2 point;
};

struct PhysicsTest : testing::Test {
    // Without a kind the object gets a collider but no Body and serves as a fixed wall or floor.
    // The size is the full width and height.
    static SceneObject& Box(std::string name, Vec2 center, Vec2 size, std::optional<Body::Kind> kind = {}) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.SetPosition({center, 0});
        object.Add<BoxCollider>().size = size;
        if (kind) object.Add<Body>().kind = *kind;
        object.Add<Witness>();
        return object;
    }
    // Empties the list as it returns it, so a call reports only what came since the last one. A
    // call whose result is dropped discards the events so far.
    static std::vector<std::string> Seen(SceneObject& object) {
        return std::exchange(object.Require<Witness>().seen, {});
    }

    Driver driver;
};

}  // namespace

TEST_F(PhysicsTest, ABoxFallsLandsWithItsContactBelowItsBoundsAndRestsExactly) {
    SceneObject& floor = Box("floor", {0, -0.5f}, {20, 1});
    SceneObject& box = Box("box", {0, 8}, {0.9f, 1.2f}, Body::Kind::dynamic);
    // The box starts with its underside at 7.4 and falls about 4.9 in this second, so it is still
    // in the air and its speed is gravity's alone.
    driver.Run(1s);
    EXPECT_NEAR(box.Require<Body>().velocity.y, -9.81f, 1e-3);

    ASSERT_TRUE(driver.RunUntil([&] { return !box.Require<Witness>().seen.empty(); }));
    EXPECT_LT(box.Require<Witness>().point.y, box.Require<Collider>().WorldBounds().min.y);
    driver.Run(0.6s);
    const Vec3 rest = box.Position();
    driver.Run(0.2s);
    // Compared exactly: a box at rest must not creep at all.
    EXPECT_EQ(box.Position(), rest);
    EXPECT_THAT(Seen(floor), ElementsAre("touch box"));
    EXPECT_THAT(Seen(box), ElementsAre("touch floor"));

    floor.Require<Collider>().SetEnabled(false);
    // Switching the collider off reports nothing by itself; the parting comes with the steps that
    // follow.
    EXPECT_THAT(Seen(box), IsEmpty());
    driver.Run(0.2s);
    EXPECT_THAT(Seen(box), ElementsAre("part floor"));
    EXPECT_LT(box.Position().y, rest.y - 0.1f);
}

TEST_F(PhysicsTest, AFastBoxDoesNotPassAThinWallUnlessItIsFrozenOrPutThere) {
    Box("wall", {10, 0}, {0.3f, 40});
    SceneObject& box = Box("box", {}, {0.9f, 1.2f}, Body::Kind::dynamic);
    for (int frame = 0; frame < 60; ++frame) {
        // Set anew before each step, so the box keeps pushing even after the wall has stopped it.
        box.Require<Body>().velocity = {40, 0};
        driver.Step();
    }
    // The wall's near face is at 10 - 0.15 = 9.85, and half the box's width, 0.45, leaves its
    // middle at 9.4.
    EXPECT_NEAR(box.Position().x, 9.4f, 0.03f);

    // Put on the far side by its transform, the box must neither be swept back to the wall nor
    // fall while it is frozen.
    box.SetPosition({12, 3, 0});
    box.Require<Body>().frozen = true;
    driver.Run(0.5s);
    EXPECT_EQ(box.Position(), Vec3(12, 3, 0));
}

TEST_F(PhysicsTest, TriggersAndWallsMovedByTheirTransformsMeetSleepersAndEachOther) {
    SceneObject& floor = Box("floor", {0, -0.5f}, {20, 1});
    SceneObject& sleeper = Box("sleeper", {0, 0.6f}, {1, 1}, Body::Kind::dynamic);
    SceneObject& gear = Box("gear", {-5, 1}, {1, 1});
    gear.Require<Collider>().isTrigger = true;
    SceneObject& slider = Box("slider", {5, 0.5f}, {1, 1}, Body::Kind::kinematic);
    Box("stop", {8, 1}, {1, 1});
    driver.Run(2s);
    EXPECT_THAT(Seen(slider), IsEmpty()) << "it only abuts the floor";
    // Drops the events of the landing, so that the lists below begin with the moves.
    Seen(sleeper);
    Seen(floor);

    // The gear's underside is now at 0.7 and the sleeper's top at about 1, so they overlap. The
    // slider's right side reaches 7.6, past the stop's face at 7.5.
    gear.SetPosition({0, 1.2f, 0});
    slider.SetPosition({7.1f, 0.5f, 0});
    driver.Step(3);
    // One for each of the three steps, the one in which the gear entered included.
    EXPECT_EQ(gear.Require<Witness>().stays, 3);
    gear.SetPosition({7, 1.2f, 0});
    driver.Step();
    EXPECT_THAT(Seen(sleeper), ElementsAre("enter gear", "leave gear"));
    EXPECT_THAT(Seen(gear), ElementsAre("enter sleeper", "leave sleeper", "enter slider"));
    EXPECT_THAT(Seen(slider), ElementsAre("touch stop", "enter gear"));
}

TEST_F(PhysicsTest, ATriggerAtRestMeetsWallsThatAreMadeReshapedRemovedOrThatItReaches) {
    // The probe covers -0.5 to 0.5 along x. The wall made below starts at 0.4 and overlaps it; at
    // width 0.2 it starts at 0.8 and does not; at width 2 it starts at -0.1 and overlaps again.
    SceneObject& probe = Box("probe", {}, {1, 1}, Body::Kind::kinematic);
    probe.Require<Collider>().isTrigger = true;
    Box("far", {30, 0}, {1, 1});
    driver.Run(0.5s);
    EXPECT_THAT(Seen(probe), IsEmpty());

    // Each change shows within two steps.
    SceneObject& wall = Box("wall", {0.9f, 0}, {1, 1});
    driver.Step(2);
    wall.Require<BoxCollider>().size = {0.2f, 1};
    driver.Step(2);
    wall.Require<BoxCollider>().size = {2, 1};
    driver.Step(2);
    wall.Require<Collider>().SetEnabled(false);
    driver.Step(2);
    EXPECT_THAT(Seen(probe), ElementsAre("enter wall", "leave wall", "enter wall", "leave wall"));

    wall.Require<Collider>().SetEnabled(true);
    wall.SetPosition({0, 3, 0});
    driver.Step(2);
    wall.SetPosition({0, 0.5f, 0});
    driver.Step(2);
    // This time the trigger itself moves: it covers 29 to 30 and reaches the far wall, which
    // starts at 29.5.
    probe.SetPosition({29.5f, 0, 0});
    driver.Step(2);
    EXPECT_THAT(Seen(probe), ElementsAre("enter wall", "leave wall", "enter far"));
}

TEST_F(PhysicsTest, ALiftCarriesItsLoadWithoutLosingIt) {
    SceneObject& lift = Box("lift", {0, -0.5f}, {4, 1}, Body::Kind::kinematic);
    SceneObject& load = Box("load", {0, 0.6f}, {1, 1}, Body::Kind::dynamic);
    driver.Run(1s);
    for (int frame = 0; frame < 120; ++frame) {
        lift.SetPosition(lift.Position() + Vec3{0, 0.1f, 0});
        // The result is not used. The query falls between the lift's move and the step, and must
        // not cost the load its contact.
        Physics::Raycast({}, {1, 0}, 1, kSolidThings);
        driver.Step();
    }
    // Half of each height, 0.5 + 0.5. The lift has risen 12 units by now, and a single touch
    // without a parting shows that the load never came off.
    EXPECT_NEAR(load.Position().y - lift.Position().y, 1, 0.03f);
    EXPECT_THAT(Seen(load), ElementsAre("touch lift"));
}

// The key has a solid box and a trigger circle on one object. The actor falls through the box
// without a touch, since their layers do not collide, yet the circle still reports it coming and
// going.
TEST_F(PhysicsTest, ACarriedThingDoesNotBlockAnActorButItsTriggerStillReports) {
    SceneObject& key = Box("key", {0, -1}, {4, 1});
    key.layer = Layer::Carried;
    key.Add<CircleCollider>().isTrigger = true;
    SceneObject& actor = Box("actor", {0, 1}, {1, 1}, Body::Kind::dynamic);
    actor.layer = Layer::Actors;
    driver.Run(1.5s);
    EXPECT_THAT(Seen(actor), ElementsAre("enter key", "leave key"));
}

TEST_F(PhysicsTest, RaysHitTheNearestOnTheirLayersAndPassWhatTheyStartIn) {
    Box("around", {}, {2, 2});
    Box("actor", {3, 0}, {1, 1}).layer = Layer::Actors;
    SceneObject& trigger = Box("trigger", {6, 0}, {1, 1});
    trigger.Require<Collider>().isTrigger = true;
    Box("wall", {9, 0}, {1, 1});

    // The ray starts inside "around" and passes it, passes the actor for its layer, and stops at
    // the trigger's near face, 6 - 0.5. The direction's length of 5 does not scale the result.
    EXPECT_NEAR(Physics::Raycast({}, {5, 0}, 100, kSolidThings)->point.x, 5.5f, 1e-4);
    EXPECT_EQ(Physics::Raycast({}, {1, 0}, 100, MaskOf(Layer::Actors))->collider.Owner().name, "actor");
    trigger.SetPosition({6, 5, 0});
    EXPECT_EQ(Physics::Raycast({}, {1, 0}, 100, kSolidThings)->collider.Owner().name, "wall");
    // With the trigger out of the way the wall's face is at 8.5, just beyond this reach.
    EXPECT_FALSE(Physics::Raycast({}, {1, 0}, 8, kSolidThings));
    EXPECT_FALSE(Physics::Raycast({}, {}, 100, kSolidThings));
}

// The parent doubles x after the child has been turned, so a circle becomes an ellipse and a
// turned box is sheared. For the box of 4 by 0.2 at 45 degrees, each side of the bounds is (4 +
// 0.2) * 0.707 = 2.97, and the width is then doubled to 5.94.
TEST_F(PhysicsTest, ShapesFollowAStretchedParentAsPicturesDo) {
    const struct {
        const char* collider;
        int rotation;
        Vec2 inside, outside, bounds;
    } cases[] = {
        {R"("CircleCollider": {"radius": 1})", 0, {1.9f, 0}, {0, 1.1f}, {4, 2}},
        {R"("CapsuleCollider": {"size": [1, 4]})", 90, {3.8f, 0}, {3.9f, 0.45f}, {8, 1}},
        {R"("BoxCollider": {"size": [4, 0.2]})", 45, {2.7f, 1.35f}, {1.35f, 1.35f}, {5.94f, 2.97f}},
    };
    for (const auto& [collider, rotation, inside, outside, bounds] : cases) {
        SCOPED_TRACE(collider);
        SceneObject& root = driver.Build(fmt::format(
            R"({{"scale": [2, 1, 0], "children": [{{"name": "shape", "rotation": {}, "components": {{{}}}}}]}})",
            rotation, collider));
        EXPECT_EQ(Physics::CollidersAt(inside, kSolidThings).size(), 1u);
        EXPECT_THAT(Physics::CollidersAt(outside, kSolidThings), IsEmpty());
        EXPECT_LT(glm::distance(root.Child(0).Require<Collider>().WorldBounds().Size(), bounds), 0.01f);
        // The next shape is built in the same place, where one left over would be counted with it.
        root.Destroy();
        driver.Step();
    }
}

// Both drops happen in one world, and the second must match the first to the last bit. Results
// therefore must not depend on anything the first pile left behind.
TEST_F(PhysicsTest, APileFallsTheSameWayWhateverCameBefore) {
    const auto drop = [&] {
        // The floor takes index 0, so the boxes' indices match the i that gives them their speeds,
        // from -2 to 2.
        std::vector<SceneObject*> all{&Box("floor", {}, {30, 1})};
        for (int i = 1; i < 20; ++i) all.push_back(&Box("box", {i % 4 * 0.7f, i * 1.1f}, {1, 1}, Body::Kind::dynamic));
        for (int i = 1; i < 20; ++i) all[i]->Require<Body>().velocity.x = float(i % 5 - 2);
        driver.Run(3s);
        std::vector<Vec3> places;
        for (SceneObject* object : all) {
            places.push_back(object->Position());
            object->Destroy();
        }
        driver.Step();
        return places;
    };
    EXPECT_EQ(drop(), drop());
}

TEST_F(PhysicsTest, TriggersThatOvertakeEachOtherAlongXMeetWhereverTheyWereMade) {
    // Made in an order that owes nothing to their places, and moved by their transforms at speeds of their own, so
    // that they pass each other again and again; two that are not dynamic are met by the layer's own pass alone.
    constexpr int kCount = 24;
    std::vector<SceneObject*> probes;
    for (int i = 0; i < kCount; ++i) {
        // 7 and 24 have no common factor, so the 24 probes start at 24 different places along x.
        // The rows lie 0.8 apart: neighbouring rows can overlap, the first and third cannot.
        const Vec2 at{float(i * 7 % kCount), float(i % 3) * 0.8f};
        probes.push_back(&Box(fmt::format("probe{}", i), at, {1, 1}, Body::Kind::kinematic));
        probes.back()->Require<Collider>().isTrigger = true;
    }
    const auto speed = [](int i) { return float(i % 5 - 2) * 0.13f + 0.01f * float(i); };
    // Rebuilt from events alone, so one that is missed or doubled shows up as a difference from
    // the positions below.
    std::vector<std::set<std::string>> touching(kCount);
    int checked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < kCount; ++i) {
            const Vec3 at = probes[i]->Position();
            // Adding kCount before fmod keeps the result from going negative for those that move
            // left. A probe that leaves at one end comes back at the other and must part from all
            // it touched.
            probes[i]->SetPosition({std::fmod(at.x + speed(i) + kCount, float(kCount)), at.y, 0});
        }
        driver.Step();
        for (int i = 0; i < kCount; ++i) {
            for (const std::string& event : Seen(*probes[i])) {
                // "enter " and "leave " are both six characters long, so the rest is the name.
                const std::string other = event.substr(6);
                if (event.starts_with("enter")) touching[i].insert(other);
                if (event.starts_with("leave")) touching[i].erase(other);
            }
        }
        // Boxes a unit wide overlap where their middles are less than a unit apart on both axes; those within a hair
        // of that are left out.
        for (int i = 0; i < kCount; ++i) {
            for (int j = 0; j < kCount; ++j) {
                if (i == j) continue;
                const Vec3 gap = glm::abs(probes[i]->Position() - probes[j]->Position());
                // Positive where the boxes overlap: gaps of 0.3 and 0.8 give 0.2. The larger gap
                // decides, as both axes have to overlap.
                const float margin = 1 - std::max(gap.x, gap.y);
                if (std::abs(margin) < 0.05f) continue;
                ASSERT_EQ(touching[i].contains(probes[j]->name), margin > 0)
                    << probes[i]->name << " and " << probes[j]->name << " in frame " << frame;
                ++checked;
            }
        }
    }
    // At most 120 * 24 * 23 = 66,240 comparisons are possible, so this makes sure that leaving out
    // the close ones has not hollowed out the test.
    EXPECT_GT(checked, 50000);
}
