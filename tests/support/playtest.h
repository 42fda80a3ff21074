#pragma once

#include <optional>
#include <string>

#include "framework/events/event_handler.h"
#include "gameplay/character/player_entity.h"
#include "support/game_session.h"

/// The shapes of screen on which every level must work: 4:3, 16:9 and 20:9.
inline const Size kScreenShapes[] = {{960, 720}, {1280, 720}, {1600, 720}};

struct PlaytestOptions {
    Size windowSize{1280, 720};
    std::uint64_t seed = 1;
    /// The group of props that is taken away, as the stuck-level rescue would.
    std::optional<int> withoutGroup;
    bool window = false;
};

/// The four values of `EventDef::Rebrith`.
struct LevelResult {
    int won = 0;
    int secondStar = 0;
    std::string thirdStar;
    std::string time;

    int Stars() const { return won + secondStar + std::stoi(thirdStar); }
};

/// The real game in one level, played by two fingers on the fight overlay. There is no server and no tutorial, and no
/// screen follows the level's end. Places are pixels of the level's map, y down, on a screen of any shape.
///
///     Playtest game{"level_01"};
///     game.AimAt({1248, 400});
///     game.Hold(1s);
class Playtest : public GameSession {
public:
    /// `level` is a map in Prefabs/Level/. One that no row of the table names gets a row: 30 seconds, no revive.
    explicit Playtest(const std::string& level, const PlaytestOptions& options = {});

    /// Leaves the level and starts one afresh; the same touches then give the same game. Throws when it is broken.
    void Start(const std::string& level, const PlaytestOptions& options = {});

    // The left finger. It stays down until `LiftStick`.
    /// One frame with the stick pushed that way.
    void PushStick(Vec2 direction);
    /// Degrees anticlockwise from the right. Both wait until the aim line has followed.
    void Aim(float degrees);
    void AimAt(Vec2 place);
    void LiftStick();

    // The right finger.
    void PressHook();
    void ReleaseHook();
    void Hold(Seconds time);
    bool HookIsHeld() const { return hookHeld; }

    /// Puts the character there, at rest: for the tests of one trap, never for a route.
    void PutAt(Vec2 place);
    /// Keeps it in the middle of that object.
    void StayIn(std::string_view name, Seconds time);

    static PlayerEntity& Character();
    static GameScene& Level();
    static EntityState State() { return Character().currentState; }
    static Vec2 Place() { return PlaceOf(Character().Owner()); }
    static Vec2 PlaceOf(const SceneObject& object) { return ToMap(object.Position()); }
    /// The first object of the level whose name begins so, active or not. Throws when there is none.
    static SceneObject& Object(std::string_view name);
    static int GroupCount();
    /// At rest on something solid, or riding it.
    static bool Standing();

    static Vec2 ToMap(Vec2 world);
    static Vec2 ToWorld(Vec2 place);

    /// Every result that this level has pushed.
    std::vector<LevelResult> results;

private:
    EventHandler listener;
    bool stickHeld = false;
    bool hookHeld = false;
};
