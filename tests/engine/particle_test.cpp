/*
 * Follows one burst of particles through delay, emission, flight and death, by count and by
 * picture.
 */
#include <gmock/gmock.h>

#include "engine/render/particle_system.h"
#include "support/driver.h"

TEST(Particles, WaitEmitFlyAndDie) {
    Driver game({.windowSize = {100, 100}});
    game.Build(R"({"components": {"Camera": {"orthographicSize": 5, "background": "#000000"}}})");
    auto& fountain = game.Build(R"({"components": {"ParticleSystem": {"color": "#ff0000", "startDelay": 0.5,
        "duration": 1, "rate": 10, "startLifetime": 2, "startSpeed": 2, "startSize": 1, "spread": 0}}})")
                         .Require<ParticleSystem>();
    game.Run(0.45s);
    EXPECT_EQ(fountain.ParticleCount(), 0);

    // Now at 1.65 s: emission ran from 0.5 to 1.5 s at 10 a second, and none has reached its 2 s
    // of life.
    game.Run(1.2s);
    EXPECT_EQ(fountain.ParticleCount(), 10);
    EXPECT_FALSE(fountain.Emitting());
    const Bitmap picture = Engine::Capture();
    // The view is 10 units high on 100 pixels, so row 35 lies 1.5 units above the middle, in the
    // particles' path, and row 65 as far below it.
    EXPECT_GT(picture.At(50, 35).r, 0.5f);
    EXPECT_EQ(picture.At(50, 65).r, 0);

    game.Run(2s);
    EXPECT_EQ(fountain.ParticleCount(), 0);
    fountain.Play();
    game.Run(0.6s);
    EXPECT_GT(fountain.ParticleCount(), 0);
}
