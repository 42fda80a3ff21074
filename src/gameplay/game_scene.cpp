/*
 * Runs one level: Start finds the cameras and opens the overlay, LoadScene builds the layout, and
 * LoadPlayer adds the character and the companion. A step that lacks its asset ends early, so
 * currentLevel and `rescue` can still be null afterwards. PlaceOnMarkers checks for that and is
 * shared by loading, Restart and Resurrection. Delayed work holds the level through WhileAlive or
 * a Ref, because the level may be gone when it runs.
 */
#include "gameplay/game_scene.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/anim/armature.h"
#include "engine/anim/tween.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "framework/audio_controller.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/path_utils.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/level_object.h"

namespace {

// The shape of the screen for which levels are drawn.
constexpr float defaultWidth = 480;
constexpr float defaultHeight = 854;

/// The first levels show the two characters a little larger.
constexpr int kLastIntroLevel = 1;
const Vec3 kIntroScale{0.35f, 0.35f, 0};

const Vec3 kCameraRest{0, 0, -1};
constexpr float kShockHeight = 0.3f;
constexpr int kShockJumps = 10;
constexpr float kShockSeconds = 0.1f;

constexpr int kCountdownDelayMs = 3000;
constexpr int kCountdownSoundMs = 1000;
constexpr int kCountdownMs = 4000;
constexpr float kCountdownMusicVolume = 0.2f;

float AspectFactor() {
    const Vec2 size = Screen::PixelSize();
    // Taking the short side over the long one makes the result independent of orientation. A 1080
    // by 2400 screen has 0.45 against the drawn 0.562, which gives about 1.25; a wider screen,
    // such as 3 to 4, gives about 0.75.
    return (defaultWidth / defaultHeight) / (std::min(size.x, size.y) / std::max(size.x, size.y));
}

Camera* CameraNamed(std::string_view name) {
    const SceneObject* object = SceneObject::Find(name);
    return object ? object->Get<Camera>() : nullptr;
}

void ShowOnlyTheOverlay() {
    ViewManager::Ins().closeAll();
    ViewManager::Ins().open(ViewDef::UIFightView);
}

}  // namespace

bool GameScene::IsPointerOverUIObject() {
    // Only the first touch is tested. Without a touch or an event system the answer is false.
    if (Input::Touches().empty() || !EventSystem::Current()) return false;
    return !EventSystem::RaycastAll(Input::Touches().front().position).empty();
}

GameScene::GameScene(int id, bool isDull) : levelID(id), config(LevelConfig::Get(id)), isDull(isDull) {
    // Set even when the level has no config. LoadScene and ReportLoad read the level number back
    // from here.
    PlayerManager::Ins().CurLevel = id;
}

void GameScene::Start() {
    Scenebase::Start();
    if (!config) return Log::Error(fmt::format("GameScene error LevelConfig id:{}", levelID));
    // Stored before the scene is loaded, and handed on to the layout and the guide event.
    ScenesManager::whOffset = AspectFactor();
    gameCamera = CameraNamed("gameCamera");
    playerCamer = CameraNamed("playerCamera");
    ShowOnlyTheOverlay();
    // A DeathEntity rises only while this holds.
    battleAction = true;
    LoadScene(ScenesManager::whOffset);
}

void GameScene::Update() {
    Scenebase::Update();
    // A pause stops this clock but not the restart key below.
    if (!IsPause) gameTime += Time::Delta();
    if (Input::KeyDown(Key::space)) Restart();
}

void GameScene::Restart() {
    // The hug freezes the character and moves the camera in; there is no way back from it.
    const Ref<PlayerEntity>& character = LocalPlayer().CurrentEntity;
    // The placing comes last because it already moves both characters. Its true result also
    // guarantees that `rescue` is set.
    if (character && !character->IsHugging() && PlaceOnMarkers()) rescue->Idle();
}

void GameScene::Resurrection() {
    ShowOnlyTheOverlay();
    // The character's Idle does not ask IsLocking, so this takes even a dead character back to
    // idle.
    PlaceOnMarkers();
}

void GameScene::Shock() const {
    for (const Ref<Camera>& camera : {gameCamera, playerCamer}) {
        // Aimed at the fixed rest position and not at where the camera is now, so shocks that
        // overlap do not shift it for good.
        if (camera) Tween::Jump(camera->Owner(), kCameraRest, kShockHeight, kShockJumps, kShockSeconds);
    }
}

// Counted from the call, the numbers appear after 3 seconds, the sound plays and the music drops
// after 4, and the numbers go and `callback` runs after 7.
void GameScene::Countdown(Callback callback) {
    const auto begin = [this, callback = std::move(callback)] {
        TimerManager::Ins().SetOnceTimer(kCountdownSoundMs, WhileAlive(*this, [] {
                                             AudioController::Ins().PlayEffect("Countdown");
                                             AudioController::Ins().SetBgmVolume(kCountdownMusicVolume);
                                         }));
        const Ref<SceneObject> numbers = Instantiate(PathUtils::commonEffPre + "contting");
        if (numbers) numbers->Require<Armature>().Play("action", 1);
        // Holds a Ref where the other timers use WhileAlive: the volume must be restored and the
        // numbers removed even if the level has gone. Only `callback` depends on the level.
        TimerManager::Ins().SetOnceTimer(kCountdownMs, [level = Ref(this), numbers, callback] {
            AudioController::Ins().SetBgmVolume(1);
            ObjUtils::Destory(numbers);
            if (level && callback) callback();
        });
    };
    TimerManager::Ins().SetOnceTimer(kCountdownDelayMs, WhileAlive(*this, begin));
}

void GameScene::LoadScene(float whOffset) {
    SceneObject* layout = Instantiate(PathUtils::levelPre + config->res);
    if (!layout) return Log::Error("LoadScene Game res not find:" + config->res);
    currentLevel = layout->Add<LevelObject>();
    currentLevel->Init(whOffset);
    if (isDull) currentLevel->Dull();
    LoadPlayer();
    // Sent after LoadPlayer, so that the characters are in place by then, though it goes out even
    // if they could not be loaded.
    EventMgrHelper::Ins().PushEvent(EventDef::Guide, PlayerManager::Ins().CurLevel, 0, "", "", false, whOffset);
}

void GameScene::LoadPlayer() {
    Player& player = LocalPlayer();
    player.CreateEntity();
    const Ref<PlayerEntity> character = player.CurrentEntity;
    if (!character) return;

    const std::string companionPath = PathUtils::modelPre + character->config->targetRes;
    SceneObject* companion = Instantiate(companionPath);
    if (!companion) return Log::Error("cannot load the companion " + companionPath);
    // Both references must be set before PlaceOnMarkers, which does nothing while the level's
    // `rescue` is null.
    character->rescue = rescue = companion->Add<RescueEntity>();
    PlaceOnMarkers();
    rescue->Idle();
    // Covers levels 0 and 1; a negative id keeps the normal size.
    if (levelID >= 0 && levelID <= kLastIntroLevel) {
        character->Owner().SetLocalScale(kIntroScale);
        companion->SetLocalScale(kIntroScale);
    }
    RunOnMainThread(WhileAlive(*this, [this] { ReportLoad(); }));
}

void GameScene::ReportLoad() const {
    PlayerManager& manager = PlayerManager::Ins();
    // Stopped before the load time is written and cleared, so the next load starts again from 0.
    TimerManager::Ins().KillTimer(TimerID::LevelLoad);
    manager.Player.WriteLevelLoad(manager.CurLevel, manager.LevelLoadTime);
    manager.LevelLoadTime = 0;
}

bool GameScene::PlaceOnMarkers() const {
    const Ref<PlayerEntity>& character = LocalPlayer().CurrentEntity;
    // Checked before anything moves, so a failed call leaves both characters where they were.
    if (!currentLevel || !character || !rescue) return false;
    character->Owner().SetPosition(currentLevel->StartPos());
    character->Idle();
    rescue->Owner().SetPosition(currentLevel->EndPos());
    return true;
}
