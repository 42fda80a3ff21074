/*
 * Judges a level by playing it again and again from a fresh start. Steady, Unsteady,
 * WithoutEachGroup and SafeStart share one signature, so that ProveLevel can run them in a loop
 * and join their results into one finding per screen shape. The search for a winning single shot
 * is costly and runs once, at the end. Both the group count and the level number are read from the
 * level loaded last, so they rely on earlier runs.
 */
#include "support/level_proof.h"

#include <fmt/format.h>

#include "gameplay/game_scene.h"
#include "support/playtest.h"
#include "support/route.h"
#include "support/sanitized.h"

namespace {

constexpr int kUnsteadyRuns = 20;
constexpr int kLeastUnsteadyWins = 16;
constexpr int kLastOneShotLevel = 3;
constexpr int kDegreesBetweenShots = 3;

Finding Steady(Playtest& game, const std::string& level, const Route& route, Size shape) {
    game.Start(level, {.windowSize = shape});
    const RouteRun run = PlayRoute(game, route);
    // Start has cleared the log, so a warning found here belongs to this run; one is enough to
    // fail it, three stars or not.
    const std::vector<std::string> complaints = game.LogLines(LogLevel::warning);
    return {run.stars == 3 && complaints.empty(), run.Outcome() + (complaints.empty() ? "" : "; " + complaints[0])};
}

Finding Unsteady(Playtest& game, const std::string& level, const Route& route, Size shape) {
    int wins = 0;
    std::string firstLoss;
    for (unsigned seed = 1; seed <= kUnsteadyRuns; ++seed) {
        game.Start(level, {.windowSize = shape, .seed = seed});
        // The same number seeds the game and the jitter, so the one in the text is enough to
        // replay the first loss.
        const RouteRun run = PlayRoute(game, route, {.jitter = seed});
        wins += run.stars > 0;
        if (run.stars == 0 && firstLoss.empty()) firstLoss = fmt::format(" (jitter {}: {})", seed, run.Outcome());
    }
    return {wins >= kLeastUnsteadyWins, fmt::format("unsteady {}/{}{}", wins, kUnsteadyRuns, firstLoss)};
}

Finding WithoutEachGroup(Playtest& game, const std::string& level, const Route& route, Size shape) {
    // Counts in the level that is loaded now, so this level must have been started before, as
    // Unsteady does.
    const int groups = game.GroupCount();
    for (int group = 0; group < groups; ++group) {
        game.Start(level, {.windowSize = shape, .withoutGroup = group});
        const RouteRun run = PlayRoute(game, route);
        // Any star is enough here, and the first group that the route cannot do without ends the
        // search.
        if (run.stars == 0) return {false, fmt::format("without group {}: {}", group, run.Outcome())};
    }
    return {true, fmt::format("won without each of {} groups", groups)};
}

// The route goes unused; the parameter is there for the shared signature.
Finding SafeStart(Playtest& game, const std::string& level, const Route&, Size shape) {
    game.Start(level, {.windowSize = shape});
    const RouteRun run = PlayRoute(game, Route::Parse("wait 12"));
    return {!game.Character().IsLocking(), game.Character().IsLocking() ? "idle: " + run.Outcome() : "safe start"};
}

Finding NoSingleShot(Playtest& game, const std::string& level) {
    // 120 directions with 4 holding times make up to 480 starts.
    for (int degrees = 0; degrees < 360; degrees += kDegreesBetweenShots) {
        for (const float seconds : {0.25f, 0.45f, 0.7f, 2.0f}) {
            game.Start(level);
            game.Aim(float(degrees));
            game.Hold(Driver::Seconds(seconds));
            const auto over = [&] { return game.Character().IsLocking() || game.Standing(); };
            // A shot that neither locks the character nor lets it stand within three seconds
            // counts as no win.
            if (game.RunUntil(over, 3s) && game.Character().IsHugging()) {
                return {false, fmt::format("one shot wins: {} degrees, held for {} s", degrees, seconds)};
            }
        }
    }
    return {true, "no single shot wins"};
}

}  // namespace

std::vector<Finding> ProveLevel(Playtest& game, const std::string& level, const Route& route) {
    // The hundreds of other runs judge the level, not the code, and come out the same in every build.
    if (kSanitized) return {Steady(game, level, route, kScreenShapes[1])};

    std::vector<Finding> findings;
    for (const Size& shape : kScreenShapes) {
        Finding all{true, fmt::format("{}x{}", shape.x, shape.y)};
        for (const auto demand : {Steady, Unsteady, WithoutEachGroup, SafeStart}) {
            const Finding one = demand(game, level, route, shape);
            // A failed demand does not stop the rest, so one text shows all that is wrong, as in
            // "1280x720 | FAILED unsteady 15/20".
            all.passed &= one.passed;
            all.text += (one.passed ? " | " : " | FAILED ") + one.text;
        }
        findings.push_back(all);
    }
    if (game.Level().levelID > kLastOneShotLevel) findings.push_back(NoSingleShot(game, level));
    return findings;
}
