/*
 * Reads routes from text and plays them with a `Playtest`, noting what each action led to.
 * `PlayRoute` builds a `RoutePlayer`, whose `Play` hands the actions one by one to `Do`. Waiting
 * goes through `Pass` or `PassUntil` down to `Frame`, which pushes the stick, lets the game
 * advance and records the place. Everything is timed by the level's own `gameTime`, and nothing
 * more is played once the character is locking. A `Coroner` put on the character keeps the traps
 * it touches, so that a death can be given a name.
 */
#include "support/route.h"

#include <algorithm>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gameplay/character/hook.h"
#include "gameplay/game_scene.h"
#include "gameplay/origan_base.h"
#include "support/playtest.h"

namespace {

using Kind = Route::Action::Kind;

// What a person can do, in seconds.
constexpr float kLeastGap = 0.2f;
constexpr float kAimTime = 0.5f;
// The longest that `PassUntil` waits for its condition, and so also how long the game runs on
// after the last action.
constexpr float kPatience = 4;
constexpr float kJitterDegrees = 2;
constexpr int kJitterFrames = 3;

struct Syntax {
    std::string_view word;
    Kind kind;
    std::size_t leastNumbers, mostNumbers;
};
constexpr Syntax kSyntax[] = {
    {"aim", Kind::aim, 2, 2},         {"shoot", Kind::shoot, 2, 2}, {"pull", Kind::pull, 2, 3},
    {"release", Kind::release, 0, 0}, {"wait", Kind::wait, 1, 1},   {"until", Kind::until, 1, 1},
    {"land", Kind::land, 0, 0},
};

// Gives nothing for a line that is blank or holds only a comment; everything from the first `#` on
// is cut off before reading.
std::optional<Route::Action> ParseAction(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    if (!(words >> word)) return std::nullopt;
    std::vector<float> numbers;
    for (float number; words >> number;) numbers.push_back(number);

    const auto syntax = std::ranges::find(kSyntax, word, &Syntax::word);
    // The number loop stops either at the end of the line or at a word that is no number. Only the
    // first sets `eof`, so "aim 410 x" is refused here.
    if (syntax == std::end(kSyntax) || !words.eof() || numbers.size() < syntax->leastNumbers ||
        numbers.size() > syntax->mostNumbers) {
        throw std::runtime_error("cannot read the action: " + line);
    }
    Route::Action action{syntax->kind, {}, {}, fmt::format("{} {}", word, fmt::join(numbers, " "))};
    if (numbers.size() >= 2) action.place = {numbers[0], numbers[1]};
    // An odd count means that the last number is a time: "pull 410 300 0.8" has a place and 0.8 s,
    // "wait 1.5" only the time, "aim 410 300" only the place.
    if (numbers.size() % 2 == 1) action.seconds = numbers.back();
    // A pull without a time passes, because the default equals the limit and is not below it.
    if (action.kind == Kind::pull && action.seconds.value_or(kLeastGap) < kLeastGap) {
        throw std::runtime_error("nobody lets go so soon: " + line);
    }
    return action;
}

/// The name in the map of the object that a collider belongs to: the first upwards that has its number.
std::string MapName(const SceneObject& object) {
    // An underscore marks a name as numbered. For a collider on "body" under "spikes_7" the answer
    // is "spikes_7"; if no name up to the root has one, the root's name is given.
    const bool numbered = object.name.find('_') != std::string::npos;
    return numbered || !object.Parent() ? object.name : MapName(*object.Parent());
}

/// On the character: remembers the last trap that it has met and still touches.
struct Coroner : Component {
    void OnTriggerBegin(Collider& other) override { Meet(other.Owner()); }
    void OnContactBegin(const Contact& contact) override { Meet(contact.other.Owner()); }
    void OnTriggerEnd(Collider& other) override { std::erase(traps, &other.Owner()); }
    void OnContactEnd(const Contact& contact) override { std::erase(traps, &contact.other.Owner()); }

    void Meet(const SceneObject& object) {
        if (object.Get<OriganBase>()) traps.push_back(&object);
    }
    /// That trap, or else the one that it hung from.
    std::string Verdict(const Hook& hook) const {
        // Traps are appended as they are met and erased when contact ends, so the last entry is
        // the latest one still touched.
        if (!traps.empty()) return MapName(*traps.back());
        return hook.bitten && hook.bitten->Get<BiteableTrap>() ? MapName(*hook.bitten) : "something unseen";
    }

    std::vector<const SceneObject*> traps;
};

/// A pair of hands. The stick stays on the last place aimed at, wherever the character goes.
class RoutePlayer {
public:
    RoutePlayer(Playtest& game, const RouteOptions& options)
        : game(game), options(options), chance(options.jitter.value_or(0)) {}

    RouteRun Play(const Route& route) {
        for (const Route::Action& action : route.actions) {
            if (character.IsLocking()) break;
            Do(action);
            // `std::exchange` hands the shot to this step and empties the member, so a following
            // action that does not shoot shows none.
            run.steps.push_back({action.text, Clock(), game.Place(), StateName(), std::exchange(shot, {})});
        }
        // The condition is never true, so this runs until the character locks or the patience is
        // used up. A win or death that comes late is still seen.
        PassUntil([] { return false; });
        run.time = Clock();
        // The result arrives some time after the hug begins. Once it is there, its own time
        // replaces the one read from the clock.
        if (character.IsHugging() && game.RunUntil([&] { return !game.results.empty(); })) {
            run.stars = game.results.front().Stars();
            run.time = std::stof(game.results.front().time);
        }
        if (game.State() == EntityState::death) run.killer = coroner.Verdict(*character.hook);
        return run;
    }

private:
    void Do(const Route::Action& action) {
        switch (action.kind) {
            case Kind::aim: return Aim(action.place);
            case Kind::shoot: return Shoot(action.place);
            case Kind::pull:
                Shoot(action.place);
                if (!action.seconds) return PassUntil([&] { return PullIsOver(); });
                // `SetHook` records a frame of its own, so the wait before it is one step shorter.
                Pass(*action.seconds - Time::kStep);
                return SetHook(false);
            case Kind::release: KeepGap(); return SetHook(false);
            case Kind::wait: return Pass(*action.seconds);
            // `until` names a moment of the level's clock. If that has passed, the span is
            // negative and `Pass` runs no frame.
            case Kind::until: return Pass(*action.seconds - Clock());
            case Kind::land:
                if (game.HookIsHeld()) Do({Kind::release});
                Frame();
                return PassUntil(Playtest::Standing);
        }
    }

    void Aim(Vec2 place) {
        // Aiming again at the same place costs no time and keeps the same error, so "aim 410 300"
        // followed by "shoot 410 300" waits only once.
        if (target == place) return;
        target = place;
        aimError = Affine::Rotation(kJitterDegrees * Wobble());
        Pass(kAimTime);
    }

    void Shoot(Vec2 place) {
        Aim(place);
        // `SetHook(true)` does nothing while the button is down, so a held hook is let go first.
        // That restarts the gap which `KeepGap` then waits out.
        if (game.HookIsHeld()) Do({Kind::release});
        KeepGap();
        // The character may have died or won during the waits above; then no shot is noted.
        if (character.IsLocking()) return;
        const Vec2 from = character.Owner().Position();
        SetHook(true);
        const Vec2 to = character.hook->targetPos;
        constexpr float kBiteDepth = 0.25f;
        const Vec2 direction = Normalized(to - from);
        // The ray starts 0.25 before the hook's target and ends 0.25 behind it, so it crosses the
        // surface there instead of starting on it.
        const auto hit =
            Physics::Raycast(to - direction * kBiteDepth, direction, 2 * kBiteDepth, MaskOf(Layer::Default));
        shot = {game.ToMap(from), game.ToMap(to), hit ? MapName(hit->collider.Owner()) : "nothing"};
    }

    /// The character hangs or is stuck, or a mechanism has let go of the hook or has finished with it.
    bool PullIsOver() const {
        constexpr std::size_t kStillFrames = 6;
        const Hook& hook = *character.hook;
        const std::size_t frames = run.path.size();
        // Still means that at least six frames have been recorded since the bite and that the
        // newest place is within 0.1 of the sixth newest. The second count keeps the index from
        // going below zero on a short path.
        const bool still = frames >= lastBite + kStillFrames && frames >= kStillFrames &&
                           glm::distance(run.path[frames - 1], run.path[frames - kStillFrames]) < 0.1f;
        return !hook.isEmission || (hook.isArrive && !hook.Draggable && (still || !hook.isMove));
    }

    void SetHook(bool down) {
        // A call that changes nothing must leave `lastButton` alone, or the next gap would be
        // measured from a press that never was.
        if (character.IsLocking() || game.HookIsHeld() == down) return;
        down ? game.PressHook() : game.ReleaseHook();
        lastButton = Clock();
        Record();
    }

    void KeepGap() {
        const float missing = lastButton + kLeastGap - Clock() - Time::kStep;
        if (missing > 0) Pass(missing);
    }

    void Pass(float seconds) {
        // Rounds to whole frames and adds the jitter: a wobble of 0.5 gives `lround(1.5)`, two
        // frames more. A sum of zero or less runs none.
        auto frames = std::lround(seconds * Time::kFramesPerSecond) + std::lround(kJitterFrames * Wobble());
        while (frames-- > 0) Frame();
    }

    void PassUntil(const std::function<bool()>& done) {
        for (const float end = Clock() + kPatience; !character.IsLocking() && !done() && Clock() < end;) Frame();
    }

    void Frame() {
        if (character.IsLocking()) return;
        // The direction is worked out anew in each frame from where the character is now, which
        // keeps the aim on the place while it swings.
        target ? game.PushStick(aimError(game.ToWorld(*target) - Vec2(character.Owner().Position()))) : game.Step();
        Record();
    }

    void Record() {
        run.path.push_back(game.Place());
        // Moves along with the path until the hook arrives and then stands, so `PullIsOver` can
        // count frames from there.
        if (!character.hook->isArrive) lastBite = run.path.size();
        if (options.afterFrame) options.afterFrame();
    }

    /// From -1 to 1, the same on every machine; 0 without jitter.
    float Wobble() { return options.jitter ? float(2.0 * double(chance()) / double(chance.max()) - 1) : 0; }
    float Clock() const { return game.Level().gameTime; }

    std::string StateName() const {
        if (character.IsLocking()) return NameOf(game.State());
        return game.Standing() ? "standing" : game.HookIsHeld() ? "hooked" : "loose";
    }

    Playtest& game;
    const RouteOptions& options;
    // This and the next member are initialized from `game`, so they must stay declared after it.
    PlayerEntity& character = game.Character();
    const Coroner& coroner = character.Owner().Add<Coroner>();
    std::mt19937 chance;
    RouteRun run;
    std::optional<Vec2> target;
    Affine aimError;
    std::optional<RouteRun::Shot> shot;  // Of the present action.
    // One gap before zero, so the first press need not wait.
    float lastButton = -kLeastGap;
    std::size_t lastBite = 0;  // The frame of the path at which the hook arrived.
};

}  // namespace

Route Route::Parse(std::string_view text) {
    Route route;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        if (const auto action = ParseAction(line)) route.actions.push_back(*action);
    }
    return route;
}

Route Route::Read(const std::filesystem::path& file) {
    const auto text = Files::Read(file);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    return Parse(*text);
}

std::filesystem::path Route::Folder() {
    return Files::ProgramFolder() / "routes";
}

std::string RouteRun::Outcome() const {
    if (stars > 0) return fmt::format("won with {} stars in {:.1f} s", stars, time);
    const Vec2 place = path.empty() ? Vec2{} : path.back();
    return fmt::format("{} at {:.0f},{:.0f} after {:.1f} s", killer.empty() ? "stuck" : "killed by " + killer, place.x,
                       place.y, time);
}

RouteRun PlayRoute(Playtest& game, const Route& route, const RouteOptions& options) {
    return RoutePlayer(game, options).Play(route);
}
