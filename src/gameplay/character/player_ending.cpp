// How a level ends: the character's death, its hug, and the stars that it has earned.

#include <fmt/format.h>

#include "data/config/tables.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "framework/audio_controller.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/str_utils.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/game_scene.h"

namespace {

constexpr int kLossDelayMs = 200;

// From the companion: where the character arrives, and where it stands for the hug.
const Vec2 kArrivalOffset{1, 0.05f};
// The character changes sides for the hug: with the companion at x = 3 it arrives at 4 and then
// stands at 2.5.
const Vec2 kHugOffset{-0.5f, 0.1f};

// The camera closes in on the two.
constexpr float kZoomSeconds = 0.5f;
// The orthographic size lost over kZoomSeconds, so 18.4 a second.
constexpr float kZoomAmount = 9.2f;
constexpr float kCloseUpSize = 2;
constexpr float kCloseUpDistance = 0.05f;

// Values of `ClearanceConfig::clearanceType`.
constexpr int kTimeLimit = 1;
constexpr int kReviveLimit = 2;

}  // namespace

// Reports the loss only after the death animation and a further 200 ms; PushResult then checks
// again that the level is still running.
void PlayerEntity::Death() {
    if (IsLocking()) return;
    Lock(EntityState::death);
    AudioController::Ins().PlayGameEffect("death");
    Device::Vibrate();
    PlayAni(NameOf(EntityState::death), kOnce, [this] {
        TimerManager::Ins().SetOnceTimer(kLossDelayMs, WhileAlive(*this, [this] { PushResult(false); }));
    });
}

// Only prepares the hug; ReadyHug does the approach, one step a call, until the camera is close.
void PlayerEntity::Hug() {
    if (IsLocking() || !gameScene) return;
    Lock(EntityState::readyHug);
    SetFlipX(false);
    const Vec2 companion = rescue->Owner().Position();
    Owner().SetPosition({companion + kArrivalOffset, 0});
    cameraDis = glm::distance(Vec2(gameScene->gameCamera->Owner().Position()), companion);
}

// Hook and aim line are put away here because their own frame updates return early while the
// character is locked.
void PlayerEntity::Lock(EntityState state) {
    hook->Close();
    dotted->Owner().SetActive(false);
    currentState = state;
    StandUpright();
}

void PlayerEntity::ReadyHug() {
    if (currentState != EntityState::readyHug || !gameScene) return;
    const Vec2 companion = rescue->Owner().Position();
    Owner().SetPosition({companion + kHugOffset, 0});

    Camera& camera = *gameScene->gameCamera;
    const Vec3 eye = camera.Owner().Position();
    const float distance = glm::distance(Vec2(eye), companion);
    // The size test is strict, and the zoom below still steps at exactly 2, so the size does get
    // under it: 2.1 goes to 1.732 in a 0.02 s step.
    if (camera.orthographicSize < kCloseUpSize && distance <= kCloseUpDistance) {
        // Leaving readyHug makes later calls return at the top, so the hug starts once.
        currentState = EntityState::hug;
        rig->frozen = true;
        rescue->PlayAni(NameOf(EntityState::hug), kOnce);
        AudioController::Ins().PlayGameEffect("hug");
        return PlayAni(NameOf(EntityState::hug), kOnce, [this] { PushResult(true); });
    }
    // A shake that is still running may have put the camera further off than it was when the hug began.
    cameraDis = std::max(cameraDis, distance);
    const float share = Time::Delta() / kZoomSeconds;
    // A share of the whole way, not of what is left, keeps the speed even: 6 units at 0.02 s make
    // steps of 0.24.
    camera.Owner().SetPosition(MoveTowards(eye, {companion, -1}, cameraDis * share));
    if (camera.orthographicSize >= kCloseUpSize) camera.orthographicSize -= kZoomAmount * share;
}

bool PlayerEntity::GetStarStatus(int id, float value) const {
    const auto condition = ClearanceConfig::Get(id);
    if (!condition) {
        Log::Error(fmt::format("GetStarStatus ClearanceConfig id is null:{}", id));
        return false;
    }
    // Strict, so a value of 1 allows no resurrection, while a time equal to its limit still earns
    // the star.
    if (condition->clearanceType == kReviveLimit) return float(resurrectionCount) < value;
    return condition->clearanceType == kTimeLimit && gameScene->gameTime <= value;
}

// The list holds a clearance id and its limit, as in {3, 60}; further entries are ignored.
// gameScene must be set, which PushResult checks first.
bool PlayerEntity::Earns(const std::vector<int>& condition) const {
    if (condition.size() >= 2) return GetStarStatus(condition[0], float(condition[1]));
    Log::Error(fmt::format("a star condition of level {} lacks its id or its value", gameScene->levelID));
    return false;
}

void PlayerEntity::PushResult(bool won) const {
    if (!gameScene || !gameScene->isStart) return;  // The level has been left, though its objects are still here.
    // A loss skips the tests. The third star does not depend on the second.
    const bool second = won && Earns(gameScene->config->twoStar);
    const bool third = won && Earns(gameScene->config->threeStar);
    EventMgrHelper::Ins().PushEvent(EventDef::Rebrith, won, second, third ? "1" : "0",
                                    StrUtils::FloatText(gameScene->gameTime));
}
