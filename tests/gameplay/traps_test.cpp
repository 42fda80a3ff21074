/*
 * Puts the character into or beside traps and checks whether it dies, when and of what. Roam
 * follows a moving part for a while and gives the rectangle it covered, which is compared with the
 * rail or room it should cover; StayIn and timed runs settle the moment of death. The tests run
 * once for each screen shape.
 */
#include "engine/ui/image.h"
#include "gameplay/every_screen.h"
#include "gameplay/game_scene.h"
#include "gameplay/traps/cannon.h"
#include "support/route.h"

using testing::Contains;

namespace {

/// The rectangle of the map within which the object moves.
Rect Roam(Playtest& game, const SceneObject& object, Driver::Seconds time) {
    Rect range{game.PlaceOf(object), game.PlaceOf(object)};
    // Returns false so that RunUntil uses up the whole time; the result it reports is therefore of
    // no interest.
    const auto follow = [&] {
        range = range.Union({game.PlaceOf(object), game.PlaceOf(object)});
        return false;
    };
    std::ignore = game.RunUntil(follow, time);
    return range;
}

}  // namespace

ON_EVERY_SCREEN(Traps);

TEST_P(Traps, EdgesKillWhoeverIsPulledIntoThemAndNobodyBesideThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"pull 1248 560", "spikes_floor"},
        {"pull 32 300", "spikes_side"},
        {"pull 360 250", "blade_slanted"},
        {"pull 160 200", "saw_fixed"},
        {"pull 260 32", ""},
    };
    Playtest game{"edges", Screen()};
    for (const auto& [route, killer] : cases) {
        game.Start("edges", Screen());
        EXPECT_EQ(PlayRoute(game, Route::Parse(route)).killer, killer) << route;
        // The right side yields 1 or 0, so the sound is due once for spikes and not at all for
        // blade, saw or escape.
        EXPECT_EQ(std::ranges::count(game.sounds, "dicihit"), std::string_view(killer).starts_with("spikes"));
    }
}

TEST_P(Traps, APullThatEndsJustShortOfTheSpikesItBitKillsAllTheSame) {
    Playtest game{"edges", Screen()};
    game.PutAt({848, 668});
    EXPECT_EQ(PlayRoute(game, Route::Parse("pull 848 58\nwait 1")).killer, "spikes_roof");
}

TEST_P(Traps, GearsAndKnivesShuttleAlongTheirRailsAndKillOneWhoStandsStill) {
    Playtest game{"sliders", Screen()};
    const std::pair<const char*, Rect> cases[] = {
        {"gear_rolling/gear", {{400, 660}, {700, 660}}},
        {"knife_upright/spin", {{900, 200}, {900, 500}}},
        {"knife_level/spin", {{300, 200}, {600, 200}}},
    };
    for (const auto& [path, rail] : cases) {
        const Rect range = Roam(game, *game.Object("Props").FindPath(path), 5s);
        EXPECT_THAT(range.min, IsNear(rail.min.x, rail.min.y, 10)) << path;
        EXPECT_THAT(range.max, IsNear(rail.max.x, rail.max.y, 10)) << path;
    }

    // The gear is let go to the far end first, so the character put at 400 can be seen alive
    // before it comes back.
    ASSERT_TRUE(game.RunUntil([&] { return game.PlaceOf(*game.Object("gear_").FindPath("gear")).x > 650; }));
    game.PutAt({400, 668});
    game.Run(0.8s);
    EXPECT_FALSE(Dead());
    EXPECT_TRUE(game.RunUntil(Dead, 5s));

    game.Level().Resurrection();
    game.Step();
    game.StayIn("spin", 0.05s);
    EXPECT_TRUE(Dead());
}

TEST_P(Traps, APoolKillsAfterThreeSecondsAndForgetsAnEarlierDip) {
    Playtest game{"pool", Screen()};
    for (const auto& [pool, picture] : {std::pair{"water", "drown-death"}, {"poison", "poison-death"}}) {
        game.Start("pool", Screen());
        const Image& bar = game.Character().Owner().FindPath("progressbar")->Require<Image>();
        game.StayIn(pool, 2.9s);
        game.StayIn("Start", 0.5s);
        EXPECT_FALSE(bar.Running());
        // Had the first 2.9 s been kept, this would already be fatal. Counted afresh, 1.5 of 3 s
        // fill the bar to 0.5, another 1.4 s make 2.9, and the last 0.2 s pass the limit.
        game.StayIn(pool, 1.5s);
        EXPECT_TRUE(bar.Running());
        EXPECT_NEAR(bar.fillAmount, 0.5f, 0.02f);
        EXPECT_EQ(bar.sprite, Resources::Load<Sprite>(std::string("Texture/Progressbar/") + picture));
        game.StayIn(pool, 1.4s);
        EXPECT_FALSE(Dead());
        game.Run(0.2s);
        EXPECT_TRUE(Dead());
        EXPECT_FALSE(bar.Running());
        EXPECT_THAT(game.sounds, Contains("beat"));
    }
}

TEST_P(Traps, AThunderballRoamsTheWholeRoomWaitsForTheTutorialAndKills) {
    Playtest game{"storm", Screen()};
    const SceneObject& ball = game.Object("thunderball");
    // Out of the way, so that the ball can be followed for 70 s without killing anyone.
    game.Character().Owner().SetActive(false);
    game.Run(10s);
    const Rect range = Roam(game, ball, 60s);
    EXPECT_THAT(range.min, IsNear(52, 52, 20));
    EXPECT_THAT(range.max, IsNear(1228, 668, 20));

    game.Level().IsPause = true;
    EXPECT_LT(Roam(game, ball, 1s).Width(), 8);
    game.Level().IsPause = false;

    game.Character().Owner().SetActive(true);
    game.StayIn("thunderball", 0.1s);
    EXPECT_TRUE(Dead());
}

TEST_P(Traps, CannonsFireAlongTheirBarrelsThroughWaterAndReuseTheirBullets) {
    Playtest game{"battery", Screen()};
    game.PutAt({1100, 668});
    const auto bulletOf = [&](const char* cannon) -> SceneObject& { return *game.Object(cannon).FindPath("bullet"); };
    game.Run(0.9s);
    EXPECT_FALSE(bulletOf("cannon_left").ActiveSelf());
    game.Run(0.2s);
    // The two bullets are followed one after the other, from about 1.1 s to 2 s and from there to
    // 3 s, while the character stands clear at 1100.
    EXPECT_THAT(Roam(game, bulletOf("cannon_down"), 0.9s).max, IsNear(66, 682, 14));
    EXPECT_THAT(Roam(game, bulletOf("cannon_left"), 1s).min, IsNear(38, 654, 14));
    game.Run(20s);
    // Inactive bullets are counted too, so spent ones have to be fired again rather than added to.
    EXPECT_LE(game.Object("cannon_left").GetAllInChildren<Bullet>(true).size(), 3u);
    EXPECT_FALSE(Dead());

    game.PutAt({300, 668});
    EXPECT_TRUE(game.RunUntil(Dead, 1.1s));
    EXPECT_THAT(game.sounds, Contains("explosion"));
}

TEST_P(Traps, ACyclingLaserKillsOnlyWhileItsBeamStands) {
    Playtest game{"beams", Screen()};
    // Off for 2 s, opening for 0.4 s, on until 3 s, closing for 0.25 s.
    const std::pair<Driver::Seconds, bool> cases[] = {{0.1s, false}, {2.2s, false}, {2.5s, true},
                                                      {3.1s, true},  {3.4s, false}, {5.6s, true}};
    for (const auto& [time, kills] : cases) {
        // A fresh start makes time count from the beginning of the cycle. At 2.2 s the opening
        // beam is still harmless, while at 3.1 s the closing one still kills.
        game.Start("beams", Screen());
        game.Run(time);
        game.StayIn("laser_cycling", 0.05s);
        EXPECT_EQ(Dead(), kills) << time.count();
    }
}
