#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/entity_base.h"

class Body;
class Collider;
class DottedLine;
class GameScene;
class Hook;
class Image;
class Player;
class RescueEntity;
struct CharacterConfig;
struct SmearConfig;

/// `roll` is only ever an animation.
enum class EntityState { idle, run, roll, fly, death, readyHug, hug, hook, runInertia, flyInertia };

/// The state's name, which is also its animation's.
std::string NameOf(EntityState state);

/// The character. The hook pulls it, running where it can and flying where it cannot; a level ends with its death or
/// its hug, either of which pushes `EventDef::Rebrith`.
class PlayerEntity : public EntityBase {
public:
    /// The bearing of `b` from `a`: degrees clockwise from straight up, above -180 and up to 180.
    static float GetAngle(Vec3 a, Vec3 b);

    void Init(int id, const Player& own);
    /// Destroys the character with its aim line and its hook.
    void Destory();

    void Idle();
    /// Starts aiming.
    void Hook();
    /// Both are ignored once either has begun.
    void Death();
    void Hug();

    bool IsHugging() const { return currentState == EntityState::readyHug || currentState == EntityState::hug; }
    /// Dead or hugging: beyond the player's control.
    bool IsLocking() const { return currentState == EntityState::death || IsHugging(); }

    /// One frame of the pull towards `pos`; `isfast` is the first of a pull.
    void HookHhrink(Vec3 pos, bool isfast);
    /// The pull has brought it as close to the hook as a pull does.
    bool HangsAtHook() const { return isMotionStop; }
    /// The hook has let go.
    void HookUnlock();
    void StopMove();

    /// The bar over its head that empties while it drowns or is poisoned.
    void ShowProgressbar(const std::string& proName);
    void UpdateProgressbar(float total, float pro);
    void CloseProgressbar();

    /// Whether a `ClearanceConfig` condition holds now.
    bool GetStarStatus(int id, float value) const;

    /// Of its collider, in the world.
    float Height() const;

    EntityState currentState = EntityState::idle;
    int resurrectionCount = 0;
    /// The fixed walls that it touches.
    std::vector<Ref<SceneObject>> walls;
    std::shared_ptr<const CharacterConfig> config;
    Ref<DottedLine> dotted;
    Ref<::Hook> hook;
    Ref<RescueEntity> rescue;
    /// Empty once the level has been left.
    Ref<GameScene> gameScene;

private:
    void UpdateMe() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

    Vec3 Position() const { return Owner().Position(); }
    void Enter(EntityState state, int loop);
    void StandUpright() { Owner().SetEulerAngles({}); }

    // Moving (player_movement.cpp).
    void Run();
    void Fly(float speed);
    void Brake();
    void Drop();
    void Inertia();
    void CheckVelocity();
    void UpdateSmear();
    void Collision(Vec2 pos);

    // Ending the level (player_ending.cpp).
    void Lock(EntityState state);
    void ReadyHug();
    bool Earns(const std::vector<int>& condition) const;
    void PushResult(bool won) const;

    Ref<Body> rig;
    Ref<Collider> coll;
    float grip = 0;  // The collider's friction while it is not being pulled.
    Ref<Image> progressbar;

    Vec3 targetPos;  // The hook point of this pull, or of the last.
    Vec3 oriPos;     // Where the pull began.
    bool isRoll = false;
    bool isMotionStop = false;  // This pull has reached the hook point.
    float currentSpeed = 0;     // The vertical strength of the pull, which grows while flying.
    float runSpeed = 30;
    float runOffset = 0;
    bool isLand = false;
    std::vector<std::string> colls;  // What it stands on, by name.

    // The last motion sample; `velocity` is the squared distance covered since the one before.
    double checktime = 0;
    Vec3 lastpos;
    float velocity = 0;

    std::shared_ptr<const SmearConfig> smearCon;
    float smearTimer = 0;
    std::vector<Ref<EntityBase>> smearS;
    std::vector<Ref<EntityBase>> sparks;

    float cameraDis = 0;
};
