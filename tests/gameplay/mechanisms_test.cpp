/*
 * Tries out doors, levers, breakable blocks, buttons, keys and moving walls. A test puts or aims
 * the character, holds the hook for a measured time and compares places in map pixels, where y
 * grows downwards. Apart from the door test, which builds bare objects and runs once, the tests
 * are repeated for each screen shape, so an expected place must hold however the level is
 * stretched.
 */
#include "gameplay/character/hook.h"
#include "gameplay/every_screen.h"
#include "gameplay/game_scene.h"
#include "gameplay/mechanisms/key_and_door.h"
#include "support/route.h"

using testing::IsSupersetOf;

ON_EVERY_SCREEN(Mechanisms);

TEST(Doors, SlideTheirOwnLengthTheWayTheyAreTurned) {
    Driver game;
    game.AddAsset("Test/slab.svg", R"(<svg width="1" height="4" data-ppu="1"><rect width="1" height="4"/></svg>)");
    // A door slides along its own upward axis by its height of 4 units: turned by 90 degrees, up
    // becomes left, and it ends at (-4, 0).
    for (const auto& [angle, end] : {std::pair{0, Vec2{0, 4}}, {90, {-4, 0}}, {180, {0, -4}}, {-90, {4, 0}}}) {
        SceneObject& door = game.Build(fmt::format(
            R"({{"rotation": {}, "components": {{"SpriteRenderer": {{"sprite": "Test/slab"}}, "Door": {{}}}}}})",
            angle));
        door.Require<Door>().Open();
        ASSERT_TRUE(game.RunUntil([&] { return !door.ActiveSelf(); }, 1s)) << angle;
        EXPECT_LT(glm::distance(Vec2(door.Position()), end), 0.01f) << angle;
    }
}

TEST_P(Mechanisms, ALeverCatchesTheHookAndSwitchesItsOwnLaserOff) {
    Playtest game{"beams", Screen()};
    EXPECT_EQ(PlayRoute(game, Route::Parse("pull 600 450 0.5")).killer, "laser_steady");

    const struct {
        Vec2 aim;
        const char *lever, *laser, *otherLaser, *pose;
    } cases[] = {
        {{400, 660}, "lever_floor", "laser_steady", "laser_far", "operation_left"},
        {{300, 70}, "lever_ceiling", "laser_far", "laser_steady", "operation_right"},
    };
    for (const auto& [aim, lever, laser, otherLaser, pose] : cases) {
        game.Start("beams", Screen());
        game.AimAt(aim);
        game.PressHook();
        game.Run(1s);
        // A lever holds the hook without pulling the character, who stays at the start.
        EXPECT_THAT(game.Place(), IsNear(160, 668, 1));
        const Vec2 tip = game.PlaceOf(*game.Object(lever).FindPath("wrench/baoshi_1"));
        EXPECT_NEAR(tip.x, aim.x - 33, 2);
        EXPECT_THAT(game.PlaceOf(game.Character().hook->Owner()), IsNear(tip.x, tip.y, 1));
        EXPECT_EQ(game.Object(lever).Require<EntityBase>().currentActionName, pose);
        EXPECT_FALSE(game.Object(laser).FindPath("laser")->ActiveSelf());
        EXPECT_TRUE(game.Object(otherLaser).FindPath("laser")->ActiveSelf());
    }

    game.Start("beams", Screen());
    EXPECT_EQ(PlayRoute(game, Route::Parse("pull 400 660\nwait 0.8\npull 1248 668")).stars, 3);
}

TEST_P(Mechanisms, ABlockBreaksAtTheThirdBiteOrTheFirstBumpAndLetsTheHookGo) {
    Playtest game{"quarry", Screen()};
    const SceneObject& high = game.Object("posuiqiang_high");
    game.AimAt({160, 230});
    for (int bite = 1; bite <= 3; ++bite) {
        EXPECT_TRUE(high.ActiveSelf());
        game.PressHook();
        // Short enough that the character does not reach the block, which a bump would break
        // before the third bite.
        game.Run(0.2s);
        // At the third bite the hook has come loose although it is still pressed.
        EXPECT_EQ(game.Character().hook->isEmission, bite < 3);
        game.ReleaseHook();
        game.Run(1s);
    }
    EXPECT_FALSE(high.ActiveSelf());

    game.AimAt({1248, 500});
    // One long pull: the character breaks the far block by running into it and still gets past x
    // 1200.
    game.Hold(2s);
    EXPECT_FALSE(game.Object("posuiqiang_far").ActiveSelf());
    EXPECT_GT(game.Place().x, 1200);
}

TEST_P(Mechanisms, AButtonMakesItsWallSolidForATimeThatASecondPressDoesNotExtend) {
    Playtest game{"drawbridge", Screen()};
    game.PutAt({520, 340});
    ASSERT_TRUE(game.RunUntil(Playtest::Standing));
    EXPECT_THAT(game.Place(), IsNear(520, 668, 2));

    game.AimAt({160, 50});
    game.Hold(0.5s);
    EXPECT_THAT(game.Place(), IsNear(520, 668, 2));
    game.Run(1s);
    game.Hold(0.2s);
    EXPECT_EQ(std::ranges::count(game.sounds, "switch"), 2);

    game.PutAt({520, 383});
    // About 1.8 s after the first press the wall still carries; 1.1 s later it has let go, only
    // about 1.4 s after the second press. Had that press started the time again, the wall would
    // still be holding.
    game.Run(0.1s);
    EXPECT_TRUE(game.Standing());
    game.Run(1.1s);
    EXPECT_THAT(game.Place(), IsNear(520, 668, 2));
}

TEST_P(Mechanisms, TheHookDragsAKeyToItsLockWhichOpensItsDoorForGood) {
    Playtest game{"vault", Screen()};
    EXPECT_EQ(PlayRoute(game, Route::Parse("pull 784 560\nland\npull 1248 668")).stars, 0);

    game.Start("vault", Screen());
    game.Aim(90);
    game.Hold(2s);
    EXPECT_THAT(game.PlaceOf(game.Object("key_spare")), IsNear(160, 500, 0.1));
    EXPECT_THAT(game.PlaceOf(game.Object("door_hatch")), IsNear(336, 216, 0.1));
    EXPECT_FALSE(game.Object("door_hatch").ActiveSelf());
    EXPECT_TRUE(game.Object("door_gate").ActiveSelf());

    game.Aim(0);
    game.Hold(1.5s);
    EXPECT_THAT(game.Place(), IsNear(160, 668, 1));
    // The revive must not close the door again; the route through it now earns three stars.
    game.Level().Resurrection();
    EXPECT_EQ(PlayRoute(game, Route::Parse("wait 1\npull 1248 668")).stars, 3);
    EXPECT_THAT(game.sounds, IsSupersetOf({"dooropen", "hug"}));
}

TEST_P(Mechanisms, AKeyThatReachesTheCharacterIsDroppedAndShotsPassIt) {
    Playtest game{"vault", Screen()};
    const SceneObject& key = game.Object("key_4");
    game.PutAt({740, 668});
    game.Aim(180);
    game.Hold(1.5s);
    EXPECT_THAT(game.PlaceOf(key), IsNear(740, 668, 44));
    // The same shot again: the dropped key no longer stops the hook, which now pulls the character
    // from 740 to below 100.
    game.Hold(1.5s);
    EXPECT_LT(game.Place().x, 100);
    EXPECT_EQ(key.layer, Layer::Default);
}

TEST_P(Mechanisms, MovingWallsCarryTheCharacterBothWaysAlongBothAxes) {
    Playtest game{"ferry", Screen()};
    for (const auto& [name, travel] : {std::pair{"movewall_ferry", Vec2{372, 0}}, {"movewall_lift", Vec2{0, 408}}}) {
        const SceneObject& wall = game.Object(name);
        game.PutAt(game.PlaceOf(wall) + Vec2{20, -44});
        game.Run(0.5s);
        // Measured after half a second of settling; for 600 frames the character may stray at most
        // 28 pixels from it, and must cover the wall's full travel.
        const Vec2 seat = game.Place() - game.PlaceOf(wall);
        Rect range{game.Place(), game.Place()};
        for (int frame = 0; frame < 600; ++frame) {
            game.Step();
            ASSERT_THAT(game.Place() - game.PlaceOf(wall), IsNear(seat.x, seat.y, 28)) << name;
            range = range.Union({game.Place(), game.Place()});
        }
        EXPECT_THAT(range.Size(), IsNear(travel.x, travel.y, 28)) << name;
    }
}

TEST_P(Mechanisms, APassengerStaysWhereAShortPullHasLeftIt) {
    Playtest game{"ferry", Screen()};
    const SceneObject& wall = game.Object("movewall_ferry");
    game.Level().IsPause = true;
    game.PutAt(game.PlaceOf(wall) + Vec2{50, -40});
    game.Aim(180);
    game.PressHook();
    // From 50 pixels right of the wall's place to less than 20: if the old seat were kept, the
    // character would be drawn back after the release.
    ASSERT_TRUE(game.RunUntil([&] { return game.Place().x < game.PlaceOf(wall).x + 20; }));
    game.ReleaseHook();
    game.Run(0.5s);
    EXPECT_LT(game.Place().x, game.PlaceOf(wall).x + 20);
}

TEST_P(Mechanisms, AMovingWallCrushesTheCharacterAgainstAWallAhead) {
    Playtest game{"ferry", Screen()};
    game.PutAt({300, 668});
    ASSERT_TRUE(game.RunUntil(Dead));
    EXPECT_THAT(game.Place(), IsNear(46, 668, 8));
}
