// Plays a level by its route and tells its designer what happened. See docs/levels.md.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/render/bitmap.h"
#include "gameplay/game_scene.h"
#include "support/level_proof.h"
#include "support/playtest.h"
#include "support/route.h"

namespace {

constexpr Color kInk = Color::FromRgb(0x2b2140);
constexpr Color kPathColor = Color::FromRgb(0xffffff);
constexpr Color kShotColor = Color::FromRgb(0x39f0ff);
constexpr Color kStepColor = Color::FromRgb(0xff4fe1);

// How long the fresh level runs before its picture is taken for the path to be drawn on.
constexpr auto kSettlingTime = 0.6s;

struct Options {
    std::string level;
    std::filesystem::path routeFile;
    std::string actions;
    int width = 1280;
    std::optional<int> withoutGroup;
    std::optional<unsigned> jitter;
    std::filesystem::path picture;
    std::optional<float> moment;
    bool prove = false;
};

void Dot(Bitmap& picture, Vec2 place, int radius, Color color) {
    // Map places are 1280 wide on every screen shape, so x is stretched to the picture: 640
    // becomes 800 in one 1600 wide. y is taken as it is, for a picture 720 high.
    const Size center = place * Vec2{float(picture.size.x) / 1280, 1};
    const Size first = glm::max(center - radius, Size{0});
    // Clamping keeps `Set` within the picture. For a dot wholly outside, the last pixel comes
    // before the first and the loops draw nothing.
    const Size last = glm::min(center + radius, picture.size - 1);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            // The extra 0.3 fills out the rim a little; a radius of 0 still sets just the one
            // pixel.
            if (glm::distance(Vec2(x, y), Vec2(center)) <= float(radius) + 0.3f) picture.Set(x, y, color);
        }
    }
}

void DrawRun(Bitmap& picture, const RouteRun& run) {
    for (const RouteRun::Step& step : run.steps) {
        if (!step.shot) continue;
        const float length = glm::distance(step.shot->from, step.shot->to);
        // One pixel in every four makes the shot a dotted line.
        for (float along = 0; along < length; along += 4) {
            Dot(picture, MoveTowards(step.shot->from, step.shot->to, along), 0, kShotColor);
        }
        Dot(picture, step.shot->to, 4, kShotColor);
    }
    // The dark dots of the whole path go first and the smaller white ones over them, which leaves
    // an outline. Drawn place by place, each dark dot would cover part of the white before it.
    for (const Vec2& place : run.path) Dot(picture, place, 3, kInk);
    for (const Vec2& place : run.path) Dot(picture, place, 2, kPathColor);
    for (const RouteRun::Step& step : run.steps) Dot(picture, step.place, 5, kStepColor);
}

void Print(const RouteRun& run) {
    for (const RouteRun::Step& step : run.steps) {
        fmt::print("{:<20} {:5.2f} s {:4.0f},{:<4.0f} {:<9}", step.action, step.time, step.place.x, step.place.y,
                   step.state);
        if (const auto& shot = step.shot) {
            fmt::print(" from {:.0f},{:.0f} bit {} at {:.0f},{:.0f}", shot->from.x, shot->from.y, shot->bitten,
                       shot->to.x, shot->to.y);
        }
        fmt::print("\n");
    }
    fmt::print("{}\n", run.Outcome());
}

// Takes a copy because it rewrites the actions. A route file goes before actions from the command
// line, and these go before the level's own route. With none of the three, the route is empty and
// the level just runs.
Route ChooseRoute(Options options) {
    if (!options.routeFile.empty()) return Route::Read(options.routeFile);
    std::ranges::replace(options.actions, ';', '\n');
    const bool own = options.actions.empty() && exists(Route::FileOf(options.level));
    return own ? Route::Read(Route::FileOf(options.level)) : Route::Parse(options.actions);
}

bool Play(const Options& options) {
    const Route route = ChooseRoute(options);
    // The jitter seed also seeds the game, so one number fixes both the unsteady hands and the
    // level's chance.
    const PlaytestOptions setting{{options.width, 720}, options.jitter.value_or(1), options.withoutGroup};
    Playtest game{options.level, setting};

    std::optional<Bitmap> picture;
    const auto captureMoment = [&] {
        // Called after each recorded frame. The first one at or past the wanted moment is
        // captured, and the check of `picture` prevents a second capture.
        if (!picture && options.moment && game.Level().gameTime >= *options.moment) picture = Engine::Capture();
    };
    const RouteRun run = PlayRoute(game, route, {options.jitter, captureMoment});
    Print(run);
    for (const std::string& line : game.LogLines(LogLevel::warning)) fmt::print("log: {}\n", line);
    if (options.moment) {
        // If the route ended before that moment, the game steps on until it comes. The check
        // precedes each step, so a moment already reached is captured at once.
        for (; !picture; game.Step()) captureMoment();
    } else if (!options.picture.empty()) {
        // The run may have moved or broken things, so the path is drawn over a newly started
        // level.
        game.Start(options.level, setting);
        game.Run(kSettlingTime);
        picture = Engine::Capture();
        DrawRun(*picture, run);
    }
    // There is a picture only if one was asked for, and `--at` requires `--png`, so the file name
    // is set.
    if (picture) Files::Write(options.picture, picture->EncodePng());
    // Without `--prove` success means that this run was won; with it, only the findings count.
    if (!options.prove) return run.stars > 0;

    const std::vector<Finding> findings = ProveLevel(game, options.level, route);
    for (const Finding& finding : findings) fmt::print("{} {}\n", finding.passed ? "ok    " : "FAILED", finding.text);
    return std::ranges::all_of(findings, &Finding::passed);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Plays a level by its route, in the real game, and reports what happened."};
    app.add_option("level", options.level, "A map in Prefabs/Level/, such as level_07")->required();
    app.add_option("--route", options.routeFile, "Another route than the level's own in tests/routes/");
    app.add_option("--do", options.actions, "A route written here, with ; between its actions");
    app.add_option("--width", options.width, "Of the window, 720 high: 960, 1280 or 1600")
        ->check(CLI::Range(720, 4000));
    app.add_option("--without", options.withoutGroup, "Takes that group of props away, from 0");
    app.add_option("--jitter", options.jitter, "Plays with unsteady hands, by that seed");
    app.add_option("--png", options.picture, "Writes the level's picture with the path drawn in");
    app.add_option("--at", options.moment, "Makes the picture that of this second, with nothing drawn in")
        ->check(CLI::Range(0.0, 600.0))
        ->needs("--png");
    app.add_flag("--prove", options.prove, "Also makes every demand that the tests make of a level");
    CLI11_PARSE(app, argc, argv);
    try {
        // The exit code tells scripts the outcome: 0 for success, 1 for a level not won or not
        // proved, 2 when an error ended the run.
        return Play(options) ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }
}
