#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

class Playtest;

/// A way through a level as a person would play it (docs/levels.md). Places are pixels of the level's map.
struct Route {
    struct Action {
        enum class Kind { aim, shoot, pull, release, wait, until, land };

        Kind kind;
        Vec2 place;
        std::optional<float> seconds;
        std::string text;
    };

    /// Both throw `std::runtime_error`, naming the line.
    static Route Parse(std::string_view text);
    static Route Read(const std::filesystem::path& file);
    /// Where the route of each level is kept, under the level's name.
    static std::filesystem::path Folder();
    static std::filesystem::path FileOf(const std::string& level) { return Folder() / (level + ".route"); }

    std::vector<Action> actions;
};

/// What came of playing a route.
struct RouteRun {
    struct Shot {
        Vec2 from, to;
        std::string bitten;
    };
    /// How things stood after an action.
    struct Step {
        std::string action;
        float time;
        Vec2 place;
        std::string state;
        std::optional<Shot> shot;
    };

    /// "won with 3 stars in 4.2 s", "killed by spikes_7 at 410,660 after 2.0 s" or "stuck at ...".
    std::string Outcome() const;

    std::vector<Step> steps;
    /// The character's place in each frame.
    std::vector<Vec2> path;
    /// 0 unless it was won.
    int stars = 0;
    float time = 0;
    /// Empty unless the character died.
    std::string killer;
};

struct RouteOptions {
    /// With a seed, each aim is off by up to 2 degrees and each span of time by up to 3 frames.
    std::optional<unsigned> jitter;
    std::function<void()> afterFrame;
};

/// Plays the level that has just been started, until it ends or a few seconds after the last action.
RouteRun PlayRoute(Playtest& game, const Route& route, const RouteOptions& options = {});
