/*
 * Plays the character with aimed, pressed and released hook shots and checks where it ends up, how
 * fast it moves and in which state. Playtest starts a named level and advances it by frames, so
 * waits are counted in game time. Places have y growing downwards, while world positions and
 * velocities have it growing upwards. The last two tests leave the levels out and drive a bare
 * EntityBase through its animations and their callbacks.
 */
#include <random>

#include "engine/anim/armature.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/every_screen.h"
#include "gameplay/game_scene.h"
#include "support/route.h"

namespace {

Vec2 Velocity() {
    return Playtest::Character().Owner().Require<Body>().velocity;
}

// Gives false after 3 s of play instead of waiting for ever.
bool Reaches(Playtest& game, EntityState state) {
    return game.RunUntil([&] { return game.State() == state; }, 3s);
}

}  // namespace

ON_EVERY_SCREEN(Character);

TEST_P(Character, TheHookBitesWhereTheDotsEndAndTheCharacterHangsThere) {
    Playtest game{"yard", Screen()};
    for (const Vec2& place : {Vec2{700, 32}, Vec2{1248, 400}, Vec2{32, 200}}) {
        game.AimAt(place);
        // The dots in use are the active children, so the last active one marks the end of the
        // line. The first child is only a start value, but it has to exist.
        const SceneObject* lastDot = game.Character().dotted->Owner().Child(0).Children().front();
        for (const SceneObject* dot : game.Character().dotted->Owner().Child(0).Children()) {
            if (dot->ActiveSelf()) lastDot = dot;
        }
        game.PressHook();
        const Vec3 bite = game.Character().hook->targetPos;
        EXPECT_LT(glm::distance(game.Character().dotted->targetPos, bite), 0.05f);
        EXPECT_LT(glm::distance(lastDot->Position(), bite), 1.6f);
        game.LiftStick();
        game.Run(3s);
        EXPECT_THAT(game.PlaceOf(game.Character().hook->Owner()), IsNear(place.x, place.y, 12));
        EXPECT_LE(glm::distance(game.Character().Owner().Position(), game.Character().hook->targetPos), 1);
        EXPECT_EQ(game.State(), EntityState::idle);

        // Kept from before the release, to show that the fall is straight down.
        const float x = game.Place().x;
        game.ReleaseHook();
        game.Run(1.5s);
        EXPECT_THAT(game.Place(), IsNear(x, 668, 1));
        EXPECT_FALSE(game.Character().hook->Running());
    }
}

TEST_P(Character, AThousandShotsNeverLeaveItOutsideTheRoomOrInsideAWall) {
    Playtest game{"crowded", Screen()};
    // Seeding with the parameter makes a failing run repeatable: mt19937 gives the same numbers
    // everywhere, and % does not vary between libraries as distributions may.
    std::mt19937 chance(GetParam());
    const Rect room{{32, 32}, {1248, 688}};
    const auto play = [&](unsigned mostFrames) {
        // Runs 1 to mostFrames frames and checks each of them. A failed ASSERT leaves only this
        // lambda, so the shot loop tests HasFailure() to stop.
        for (auto frames = 1 + chance() % mostFrames; frames > 0; --frames) {
            game.Step();
            ASSERT_TRUE(room.Contains(game.Place())) << game.Place().x << "," << game.Place().y;
            // Being within the room's bounds does not rule out standing in an inner wall, so the
            // colliders at the character's position are checked by name.
            for (const Collider* around :
                 Physics::CollidersAt(game.Character().Owner().Position(), MaskOf(Layer::Default))) {
                ASSERT_FALSE(around->Owner().name.starts_with("wall")) << around->Owner().name;
            }
        }
    };
    for (int shot = 0; shot < 1000 && !HasFailure(); ++shot) {
        SCOPED_TRACE(shot);
        // After a hug the level is started again, and after a death the character is revived, so
        // that the remaining shots still have something to move.
        if (game.Character().IsHugging()) game.Start("crowded", Screen());
        if (Dead()) game.Level().Resurrection();
        game.PushStick(Affine::Rotation(float(chance() % 360)).x);
        play(20);
        game.PressHook();
        play(70);
        game.ReleaseHook();
        play(20);
    }
    EXPECT_THAT(game.LogLines(LogLevel::warning), testing::IsEmpty());
}

TEST(Movement, ALevelPullRunsAndBrakesHarderToTheLeft) {
    Playtest game{"yard"};
    for (const auto& [degrees, speed, braking] : {std::tuple{0.0f, 30.0f, 60.0f}, {180.0f, -30.0f, 80.0f}}) {
        game.PutAt({640, 668});
        game.Aim(degrees);
        game.PressHook();
        ASSERT_TRUE(game.RunUntil([&] { return std::abs(game.Place().x - 640) >= 320; }));
        ASSERT_EQ(game.State(), EntityState::run);
        EXPECT_EQ(Velocity().x, speed);
        game.ReleaseHook();
        EXPECT_EQ(game.State(), EntityState::runInertia);
        game.Step(5);
        // The braking rate has acted for a tenth of a second: 30 - 6 = 24 to the right, 30 - 8 =
        // 22 to the left.
        EXPECT_NEAR(std::abs(Velocity().x), 30 - braking / 10, 0.1f);
        EXPECT_TRUE(Reaches(game, EntityState::idle));
    }
}

TEST(Movement, ASteepPullRollsAtDoubleSpeedAndAnEarlyReleaseThrows) {
    Playtest game{"yard"};
    game.AimAt({500, 32});
    const Vec2 start = game.Character().Owner().Position();
    game.PressHook();
    ASSERT_TRUE(game.RunUntil([&] { return game.Character().currentActionName == "roll"; }));
    EXPECT_GT(glm::distance(start, Vec2(game.Character().Owner().Position())), 5);
    EXPECT_EQ(game.Character().Animator()->speed, 2);

    // Measured before the release, because the throw depends on it: 1.5 times its x and 2 times
    // its y, less five frames of gravity. A pull of (2, 6) gives 3 across and 12 up before
    // gravity.
    const Vec2 pulled = Vec2(game.Character().Owner().Position()) - start;
    game.ReleaseHook();
    EXPECT_EQ(game.State(), EntityState::flyInertia);
    EXPECT_NEAR(Velocity().x, 1.5f * pulled.x, 0.01f);
    EXPECT_NEAR(Velocity().y, 2 * pulled.y - 5 * Physics::kGravity * Time::kStep, 0.05f);
    EXPECT_TRUE(Reaches(game, EntityState::idle));
}

TEST(Movement, APullSlidesUpAStepInItsWay) {
    Playtest game{"level_01"};
    const RouteRun run = PlayRoute(game, Route::Parse("pull 1248 520"));
    EXPECT_EQ(run.stars, 3);
    EXPECT_LT(run.time, 4);
}

TEST(Movement, BearingsRunClockwiseFromStraightUp) {
    // The angle is measured from straight up, positive to the right and negative to the left: (2,
    // -2) lies right and down, 90 + 45 = 135. No distance at all gives 0.
    const std::pair<Vec2, float> cases[] = {{{0, 0}, 0},    {{0, 2}, 0},    {{2, 0}, 90},     {{-2, 0}, -90},
                                            {{0, -2}, 180}, {{2, -2}, 135}, {{-2, -2}, -135}, {{-2, 2}, -45}};
    for (const auto& [way, bearing] : cases) EXPECT_NEAR(PlayerEntity::GetAngle({}, {way, 0}), bearing, 1e-3);
}

TEST(Movement, TheSameTouchesGiveTheSameGameDrawnOrNot) {
    Playtest game{"crowded"};
    const Route route = Route::Parse("pull 240 32 0.5\nland\npull 600 330\nland\npull 900 100 0.6");
    const RouteRun first = PlayRoute(game, route);
    const Vec3 ball = game.Object("thunderball").Position();

    game.Start("crowded");
    int frame = 0;
    const auto sometimesDraw = [&] {
        if (++frame % 100 == 0) Engine::Draw();
    };
    // Paths are compared without tolerance, so drawing every hundredth frame may not change even a
    // rounding. The thunderball extends the check to an object other than the character.
    EXPECT_EQ(PlayRoute(game, route, {.afterFrame = sometimesDraw}).path, first.path);
    EXPECT_EQ(game.Object("thunderball").Position(), ball);
}

TEST(EntityBase, KeepsOneCallbackForEachNameAndRunsItOnce) {
    Driver driver;
    auto& entity = driver.Build(R"({"components": {"Armature": {"data": "Armature/block"}}})").Add<EntityBase>();
    std::string calls;
    entity.PlayAni("action_hit1", 1, [&] { calls += "replaced "; });
    // The same name is used before the first animation has ended, so this callback takes the place
    // of the other.
    entity.PlayAni("action_hit1", 1, [&] { calls += "completed "; });
    driver.Run(2s);
    entity.PlayAni("action_hit2", 1, [&] { calls += "interrupted "; });
    // Starting another animation drops the callback of the one cut short, and with kOwnCount no
    // end is reported in these two seconds.
    entity.PlayAni("action_hit3", EntityBase::kOwnCount, [&] { calls += "uncounted "; });
    driver.Run(2s);
    EXPECT_EQ(calls, "completed ");

    SceneObject::Create("bare").Add<EntityBase>().PlayAni("idle", 1);
    EXPECT_TRUE(driver.Logged("PlayAni error: sceneobj:bare   actionName:idle"));
}

TEST(EntityBase, ListsItsAnimationsAndStartsOneLateAtTheSpeedItHad) {
    Driver driver;
    auto& entity = driver.Build(R"({"components": {"Armature": {"data": "Armature/scout"}}})").Add<EntityBase>();
    EXPECT_TRUE(entity.DetectAction(entity.GetAniNameByIndex(entity.AnimatorCount() - 1)));
    EXPECT_FALSE(entity.DetectAction("sing"));
    // Valid indexes end at AnimatorCount() - 1; the count itself is logged as an overflow.
    EXPECT_EQ(entity.GetAniNameByIndex(entity.AnimatorCount()), "");
    EXPECT_TRUE(driver.Logged("GetAniNameByIndex error index overflow"));

    entity.PlayAni("roll", 1);
    bool completed = false;
    // Starts 0.2 s in and keeps the speed of 2 left by roll; the end is still reported. Reverse
    // then changes only the sign.
    entity.PlayAniGoToTime("death", 0.2f, 1, [&] { completed = true; });
    EXPECT_FLOAT_EQ(entity.Animator()->AnimationTime(), 0.2f);
    EXPECT_EQ(entity.Animator()->speed, 2);
    EXPECT_TRUE(driver.RunUntil([&] { return completed; }));
    entity.Reverse();
    EXPECT_EQ(entity.Animator()->speed, -2);

    auto& bare = SceneObject::Create("bare").Add<EntityBase>();
    EXPECT_EQ(bare.RandomGetAction(), "");
    EXPECT_EQ(bare.GetAniNameByIndex(3), "");
    EXPECT_TRUE(driver.Logged("GetAniNameByIndex error animator null neme: bare index: 3"));
}
