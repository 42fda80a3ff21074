// How the character is pulled, thrown and stopped, and what it leaves behind.

#include <algorithm>
#include <cmath>

#include "data/config/tables.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "framework/audio_controller.h"
#include "framework/utils/path_utils.h"
#include "gameplay/character/aiming.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"

namespace {

// A pull's angle is 0 when it began straight above the hook point, 90 level with it and 180 straight below.
constexpr float kSteepestRun = 92;
constexpr float kLeastFlyAngle = 90;
constexpr float kLeastRollAngle = 120;
constexpr float kAnglePerStrength = 2.5f;

// Units, and units a second.
constexpr float kReach = 1;
constexpr float kRollDistance = 5;
constexpr float kRunSpeed = 30;
constexpr float kFlySpeed = 40;
constexpr float kBraking = 70;
constexpr float kStandingSpeed = 1;
/// The speed of a throw for each unit that the pull has covered.
const Vec2 kThrow{1.5f, 2};
constexpr float kFallingGravity = 5;

/// A tenth of a second. Six frames are exactly that, and the hair on top keeps rounding from calling them more.
constexpr double kSampleSeconds = 0.1 + 1e-6;
constexpr float kSmearSeconds = 0.05f;

/// A piece of the pool that is not in use, or a new one; null when its asset is missing.
EntityBase* Take(std::vector<Ref<EntityBase>>& pool, const std::string& prefab) {
    for (const Ref<EntityBase>& piece : pool) {
        if (!piece->Owner().ActiveSelf()) return piece.Get();
    }
    SceneObject* object = Instantiate(prefab);
    return object ? pool.emplace_back(object->Add<EntityBase>()).Get() : nullptr;
}

bool IsFixedWall(const SceneObject& object) {
    return object.name.find("wall") != std::string::npos && object.name.find("movewall") == std::string::npos;
}

}  // namespace

float PlayerEntity::GetAngle(Vec3 a, Vec3 b) {
    constexpr float kDegreesPerRadian = 57.29578f;
    const Vec2 d = b - a;
    if (d.y == 0) return glm::sign(d.x) * 90;
    const float angle = std::atan(d.x / d.y) * kDegreesPerRadian;
    return d.y > 0 ? angle : d.x < 0 ? angle - 180 : angle + 180;
}

void PlayerEntity::HookHhrink(Vec3 pos, bool isfast) {
    if (isfast) {
        oriPos = {Vec2(Position()), 0};
        isMotionStop = false;
        isRoll = false;
        coll->friction = 0;  // Or the pull would pin it to the first wall in its way.
        AudioController::Ins().PlayGameEffect("fly");
    }
    // In a pull's first frame this is still the angle to the last pull's point.
    const float angle = std::abs(GetAngle(targetPos, oriPos));
    if (glm::distance(Position(), pos) > kReach) {
        targetPos = pos;
        const bool canRun = isLand && angle <= kSteepestRun;
        canRun ? Run() : Fly(angle);
    } else if (!isMotionStop) {
        Collision(targetPos);
        isMotionStop = true;
        rig->gravityScale = 0;
        rig->velocity = {};
        StandUpright();
        if (gameScene) gameScene->Shock();
    }
}

void PlayerEntity::Run() {
    StandUpright();
    if (currentState != EntityState::run) Enter(EntityState::run, kForever);
    runSpeed = Position().x > targetPos.x ? -kRunSpeed : kRunSpeed;
    rig->velocity = {runSpeed, 0};
}

void PlayerEntity::Fly(float speed) {
    const float angle = std::max(speed, kLeastFlyAngle);
    currentState = EntityState::fly;
    currentSpeed += angle / kAnglePerStrength * Time::Delta();
    const Vec3 direction = Normalized(targetPos - Position());
    rig->velocity = {direction.x * kFlySpeed, std::clamp(direction.y * currentSpeed, -kFlySpeed, kFlySpeed)};
    Owner().SetEulerAngles({0, 0, TiltTowards(Position(), targetPos)});

    if (!isRoll && angle > kLeastRollAngle && glm::distance(oriPos, Position()) > kRollDistance) {
        isRoll = true;
        PlayOnceThenLoop(NameOf(EntityState::roll), NameOf(EntityState::fly));
    }
}

void PlayerEntity::HookUnlock() {
    rig->gravityScale = kFallingGravity;
    rig->AddForce({0, -1});
    coll->friction = grip;
    currentSpeed = 0;
    if (currentState == EntityState::fly) Drop();
    if (currentState == EntityState::run) Brake();
}

void PlayerEntity::Brake() {
    StandUpright();
    currentState = EntityState::runInertia;
    runOffset = Position().x - oriPos.x;
}

void PlayerEntity::Drop() {
    if (!isMotionStop) rig->velocity = Vec2(Position() - oriPos) * kThrow;
    StandUpright();
    currentState = EntityState::flyInertia;
}

void PlayerEntity::StopMove() {
    if (IsLocking() || currentState == EntityState::idle || currentState == EntityState::hook) return;
    StandUpright();
    Idle();
    rig->velocity = {};
}

void PlayerEntity::Inertia() {
    isLand = !colls.empty();
    if (currentState != EntityState::runInertia) return;
    if (!isLand || std::abs(runSpeed) <= kStandingSpeed) return StopMove();
    runSpeed -= glm::sign(runSpeed) * (kBraking - runOffset) * Time::Delta();
    rig->velocity = {runSpeed, 0};
}

void PlayerEntity::CheckVelocity() {
    if (Time::Now() - checktime <= kSampleSeconds) return;
    checktime = Time::Now();
    const Vec3 moved = Position() - std::exchange(lastpos, Position());
    velocity = glm::dot(moved, moved);
    if (velocity == 0) StopMove();
}

void PlayerEntity::UpdateSmear() {
    if (velocity == 0 || !smearCon) return;
    smearTimer += Time::Delta();
    if (smearTimer <= kSmearSeconds) return;
    smearTimer = 0;
    EntityBase* piece = Take(smearS, PathUtils::SmearPre + smearCon->res);
    if (!piece) return;
    piece->Owner().SetPosition({Vec2(Position()), 0});
    piece->Owner().SetEulerAngles({0, 0, TiltTowards(Position(), targetPos) - 90});
    piece->PlayAsEffect(piece->RandomGetAction());
}

void PlayerEntity::Collision(Vec2 pos) {
    AudioController::Ins().PlayGameEffect("land");
    EntityBase* spark = Take(sparks, PathUtils::skillPre + "spark");
    if (!spark) return;
    spark->Owner().SetPosition({pos, 0});
    spark->PlayAsEffect("action");
}

void PlayerEntity::OnContactBegin(const Contact& contact) {
    SceneObject& other = contact.other.Owner();
    const bool underfoot = contact.point.y < Position().y - Height() / 2;
    if (underfoot && std::ranges::find(colls, other.name) == colls.end()) colls.push_back(other.name);
    if (IsFixedWall(other)) {
        walls.emplace_back(other);
        Collision(contact.point);
    }
}

void PlayerEntity::OnContactEnd(const Contact& contact) {
    SceneObject& other = contact.other.Owner();
    std::erase(colls, other.name);
    std::erase(walls, Ref(other));
}
