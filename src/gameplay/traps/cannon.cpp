/*
 * Fires bullets at intervals from a pool that grows on demand. A bullet's object being inactive is
 * what marks it as idle: Cannon::Fire activates it, it flies until it meets the character or an
 * obstacle, and the end of its burst animation deactivates it again.
 */
#include "gameplay/traps/cannon.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "framework/audio_controller.h"
#include "framework/utils/obj_utils.h"
#include "gameplay/entity_base.h"

namespace {

const ComponentType<Bullet> kBulletType{"Bullet"};
const ComponentType<Cannon> kCannonType{"Cannon"};

constexpr float kShotVolume = 0.5f;
/// A bullet bursts on whatever has one of these in its name.
constexpr std::string_view kObstacles[] = {"wall", "posuiqiang", "door", "doooor"};

}  // namespace

void Bullet::Fire(float newSpeed) {
    speed = newSpeed;
    PlaySound("bullet", kShotVolume);
    isFire = true;
    // Bullets are fired again and again, so the component is added at the first shot and reused
    // afterwards.
    entity = Owner().GetOrAdd<EntityBase>();
    entity->PlayAni("operation_paodan", EntityBase::kForever);
}

void Bullet::OnFrame() {
    if (!isFire) return;
    const bool flipped = fort->FlipX();
    entity->SetFlipX(flipped);
    const Vec3 position = Owner().LocalPosition();
    // Moves in local coordinates, so the path turns with the cannon. The barrel's flip is read
    // anew each frame and can turn a bullet in flight.
    Owner().SetLocalPosition({position.x + (flipped ? speed : -speed) * Time::Delta(), position.y, 0});
}

void Bullet::OnTriggerBegin(Collider& other) {
    const auto isObstacle = [&](std::string_view word) { return NameContains(other, word); };
    // The isFire test comes first, so a bullet that is already bursting neither kills nor bursts
    // again.
    if (!isFire || (!KillIfCharacter(other) && std::ranges::none_of(kObstacles, isObstacle))) return;
    isFire = false;
    AudioController::Ins().StopGameEffect("bullet");
    PlaySound("explosion");
    // The bullet stays active while it bursts, which keeps IdleBullet from handing it out before
    // the animation is over.
    entity->PlayAni("disappear_paodan", EntityBase::kOnce, [this] {
        Owner().SetActive(false);
        Owner().SetLocalPosition({});
    });
}

void Cannon::Describe(Fields& fields) {
    fields("interval", interval)("speed", speed);
}

void Cannon::OnFirstFrame() {
    fort = Animate("fort");
    start = ObjUtils::RequireChild(Owner(), "start");
    bullet = ObjUtils::RequireChild(Owner(), "bullet");
    // Switched off before it joins the pool, so that the first shot finds it idle.
    bullet->Owner().SetActive(false);
    bullets.push_back(bullet);

    const float angle = Owner().EulerAngles().z;
    if (angle == 0) Owner().SetLocalScale({CounterStretch(), 1, 0});
    // Turned by a right angle, the cannon's own y lies along the stretched x of the level, so the
    // correction moves to y.
    if (angle == 90 || angle == 270) Owner().SetLocalScale({1, CounterStretch(), 0});
}

void Cannon::OnFrame() {
    timer += Time::Delta();
    if (timer < interval) return;
    // Starts again from zero and drops the excess: an interval of 2 passed at 2.01 does not
    // shorten the next wait. The first shot also comes a full interval after the start.
    timer = 0;
    Fire();
}

void Cannon::Fire() {
    Bullet& shot = IdleBullet();
    shot.Owner().SetLocalPosition(start->LocalPosition());
    shot.Owner().SetLocalEulerAngles({});
    shot.Owner().SetActive(true);
    shot.cannon = this;
    // Has to be set before the bullet flies, because Bullet::OnFrame reads the flip from it.
    shot.fort = fort;
    shot.Fire(speed);
    fort->PlayOnceThenLoop("action_paoshen", "idle_paoshen");
}

Bullet& Cannon::IdleBullet() {
    const auto idle = std::ranges::find_if(bullets, [](const auto& pooled) { return !pooled->Owner().ActiveSelf(); });
    // Clones only when every bullet is flying or bursting. The model may be in flight itself, so
    // Fire sets position, angles and activity afresh for each shot.
    return idle != bullets.end() ? **idle : *bullets.emplace_back(bullet->Owner().Clone(&Owner()).Require<Bullet>());
}
