/*
 * Plays levels with two fingers on the screen, one on the stick and one on the hook button.
 * `stickHeld` and `hookHeld` remember which finger is down, so pushing, pressing and lifting can
 * be repeated without harm. Start brings the fingers, log, results and random numbers back to a
 * known state, so one Playtest can serve many runs. Places are in map pixels, and ToWorld and
 * ToMap convert between them and the world.
 */
#include "support/playtest.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/assets/tiled_map.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_rect.h"
#include "framework/ui/controller_manager.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/game_scene.h"
#include "gameplay/level_object.h"

namespace {

constexpr int kStickFinger = 0;
constexpr int kHookFinger = 1;
constexpr float kStickReachPixels = 100;
constexpr int kFramesToSettleAim = 45;
constexpr int kFirstFixtureId = 500;
const Vec2 kMapCenter{640, 360};

Vec2 StickCenter() {
    return Vec2(Screen::PixelSize()) * 0.3f;
}

int LevelId(const std::string& level) {
    const auto rows = LevelConfig::Rows();
    // Also finds a level that an earlier call has added, so a fixture gets only one row.
    if (const auto row = std::ranges::find(rows, level, &LevelConfig::res); row != rows.end()) return row->id;

    LevelConfig fixture;
    // The table grows with each fixture, so the numbers differ: with 40 rows the first gets 540
    // and the next 541.
    fixture.id = kFirstFixtureId + int(rows.size());
    fixture.scene = 1;
    fixture.res = level;
    fixture.twoStar = {1, 30};
    fixture.threeStar = {2, 1};
    const auto table = std::make_shared<LevelConfig>(*LevelConfig::config);
    // The row goes into a copy, which then replaces the table, so whoever still holds the old one
    // sees no change.
    table->datas.push_back(fixture);
    LevelConfig::config = table;
    return fixture.id;
}

std::vector<OriganGroup*> Groups() {
    return Playtest::Level().currentLevel->Props->GetAllInChildren<OriganGroup>(true);
}

}  // namespace

Playtest::Playtest(const std::string& level, const PlaytestOptions& options)
    : GameSession({.windowSize = options.windowSize, .localTables = true, .window = options.window}) {
    SignIn();
    // Done before the first Start, so that no run has these two controllers registered; the
    // listener below notes the results instead.
    for (const ControllerConst screen : {ControllerConst::Guide, ControllerConst::ReBirth}) {
        ControllerManager::Ins().unregister(screen);
    }
    listener.Handler = [this](EventDef id, const LogicEvent& event) {
        if (id == EventDef::Rebrith)
            results.push_back({event.IntParam0, event.IntParam1, event.StrParam0, event.StrParam1});
    };
    listener.RegisterEvent(EventDef::Rebrith);
    listener.RegisterEvent(EventDef::Guide);
    Start(level, options);
}

void Playtest::Start(const std::string& level, const PlaytestOptions& options) {
    // Fingers still down from the last run are lifted first, or they would go on steering in the
    // new level.
    LiftStick();
    ReleaseHook();
    if (Screen::PixelSize() != options.windowSize) Screen::Resize(options.windowSize);
    // The knob would lean the first aim a little towards the last one.
    Element<UiRect>(ViewDef::UIFightView, "trs_knob").SetAnchoredPosition({});
    ClearLog();
    ScenesManager::Ins().LoadScene(SceneMark::Game, LevelId(level));
    // A level can load and still have nobody to rescue; that counts as a failure too, and the
    // logged errors go into the message.
    if (!RunUntil([] { return !ScenesManager::Ins().isLoadIng; }) || !Level().rescue) {
        throw std::runtime_error(fmt::format("cannot play {}: {}", level, fmt::join(LogLines(LogLevel::error), "; ")));
    }
    // An index outside the groups throws.
    if (options.withoutGroup) Groups().at(*options.withoutGroup)->Owner().SetActive(false);
    // Seeded after loading, so that numbers drawn while loading do not shift the run. Results and
    // sounds are emptied last for the same reason: nothing from the loading is left in them.
    Random::Seed(options.seed);
    results.clear();
    sounds.clear();
}

void Playtest::PushStick(Vec2 direction) {
    // The overlay ends the aiming when the character dies.
    if (stickHeld && !Character().dotted->isShow && !Character().IsLocking()) LiftStick();
    // The finger goes down at the centre only once; later calls just move it. As the direction is
    // normalized, its length does not matter, but it must not be zero.
    if (!std::exchange(stickHeld, true)) Press(StickCenter(), kStickFinger);
    MoveTo(StickCenter() + Normalized(direction) * kStickReachPixels, kStickFinger);
}

void Playtest::Aim(float degrees) {
    PushStick(Affine::Rotation(degrees).x);
    Step(kFramesToSettleAim);
}

void Playtest::AimAt(Vec2 place) {
    // The direction is worked out anew in each round, so the aim follows a character that moves
    // meanwhile.
    for (int i = 0; i < kFramesToSettleAim; ++i) PushStick(ToWorld(place) - Vec2(Character().Owner().Position()));
}

void Playtest::LiftStick() {
    if (std::exchange(stickHeld, false)) Release(kStickFinger);
}

void Playtest::PressHook() {
    if (!std::exchange(hookHeld, true)) Press(ScreenPoint(Element(ViewDef::UIFightView, "btn_right")), kHookFinger);
}

void Playtest::ReleaseHook() {
    if (std::exchange(hookHeld, false)) Release(kHookFinger);
}

void Playtest::Hold(Seconds time) {
    PressHook();
    Run(time);
    ReleaseHook();
}

void Playtest::PutAt(Vec2 place) {
    Character().Owner().SetPosition({ToWorld(place), 0});
    // Without this the character would fly on from the new place at its old speed.
    Character().Owner().Require<Body>().velocity = {};
}

void Playtest::StayIn(std::string_view name, Seconds time) {
    const SceneObject& object = Object(name);
    // The time is rounded to whole frames. The character is put back before each one, at the
    // object's current place, so it also stays with an object that moves.
    for (auto frames = std::lround(time.count() * Time::kFramesPerSecond); frames > 0; --frames) {
        PutAt(PlaceOf(object));
        Step();
    }
}

PlayerEntity& Playtest::Character() {
    return *LocalPlayer().CurrentEntity;
}

GameScene& Playtest::Level() {
    return *Ref(GameScene::Current());
}

SceneObject& Playtest::Object(std::string_view name) {
    SceneObject* found = nullptr;
    Level().currentLevel->Owner().Walk(true, [&](SceneObject& object) {
        // Matches the beginning of a name, and the first match in the order of the walk is kept.
        if (!found && object.name.starts_with(name)) found = &object;
    });
    if (!found) throw std::runtime_error(fmt::format("the level has no {}", name));
    return *found;
}

int Playtest::GroupCount() {
    return int(Groups().size());
}

bool Playtest::Standing() {
    constexpr float kGap = 0.05f;
    constexpr float kRestingSpeed = 0.1f;
    const SceneObject& character = Character().Owner();
    const Rect bounds = character.Require<Collider>().WorldBounds();
    const bool resting = glm::length(character.Require<Body>().velocity) < kRestingSpeed;
    return std::ranges::any_of(std::array{bounds.min.x, bounds.max.x}, [&](float x) {
        return std::ranges::any_of(
            Physics::CollidersAt({x, bounds.min.y - kGap}, MaskOf(Layer::Default)),
            [&](const Collider* ground) { return !ground->isTrigger && (resting || ground->Owner().Get<Body>()); });
    });
}

Vec2 Playtest::ToMap(Vec2 world) {
    // The world's origin is the map's centre, (640, 360), and y is turned over, as it grows
    // downwards on the map. ToWorld undoes these steps in reverse, so a change to one needs the
    // same change in the other.
    return kMapCenter + world / Vec2{ScenesManager::whOffset, -1} * kMapPixelsPerUnit;
}

Vec2 Playtest::ToWorld(Vec2 place) {
    return (place - kMapCenter) / kMapPixelsPerUnit * Vec2{ScenesManager::whOffset, -1};
}
