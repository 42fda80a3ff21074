/*
 * Runs the chain from a dragged key to an open door. The hook pulls the key until it touches an
 * unused lock, the key then glides into the keyhole by itself, and the lock's animation opens the
 * door when it ends. The key's isLock and isAction mark the steps caught and placed, and each
 * closes the handlers of the step before.
 */
#include "gameplay/mechanisms/key_and_door.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"

namespace {

const ComponentType<Door> kDoorType{"Door"};
const ComponentType<LockOrigan> kLockType{"LockOrigan"};
const ComponentType<KeyOrigan> kKeyType{"KeyOrigan"};

// Units, and units a second.
constexpr float kDoorSpeed = 10;
constexpr float kKeySpeed = 5;
constexpr float kInLockDistance = 0.1f;
constexpr float kDropDistance = 1;

// Gives the door's own up axis in the world: at 90 degrees, up has turned to -x. The angles are
// compared exactly, so anything else yields zero, which OnFrame takes as no movement.
Vec2 OpeningDirection(float angle) {
    if (angle == 0) return {0, 1};
    if (angle == 90) return {-1, 0};
    if (angle == 180) return {0, -1};
    if (angle == 270) return {1, 0};
    return {};
}

}  // namespace

void Door::Open() {
    PlaySound("dooropen");
    isOpen = true;
}

void Door::OnFirstFrame() {
    direction = OpeningDirection(Owner().EulerAngles().z);
    const Vec2 size = Ref(Owner().GetInChildren<Renderer>())->WorldBounds().Size();
    // Position and size are both projected on the direction, and abs keeps the size positive when
    // the door opens down or left. A door at y = 3 that is 6 tall ends at 3 + 6 = 9 going up;
    // going down it ends at -3 + 6 = 3, which is y = -3.
    height = glm::dot(Vec2(Owner().Position()), direction) + glm::dot(size, glm::abs(direction));
}

void Door::OnFrame() {
    if (!isOpen || isAction || direction == Vec2{}) return;
    const Vec2 position = Owner().Position();
    const float left = height - glm::dot(position, direction);
    const float step = kDoorSpeed * Time::Delta();
    // The smaller of the two keeps the last step from overshooting: with 0.1 left and a step of
    // 0.2, it moves 0.1 and is done.
    Owner().SetPosition({position + direction * std::min(step, left), 0});
    isAction = step >= left;
    if (isAction) Owner().SetActive(false);
}

void LockOrigan::Describe(Fields& fields) {
    fields("door", door);
}

void LockOrigan::Unlock() {
    // Set before the animation, not in its callback, so that a lock still playing it already turns
    // other keys away.
    IsAction = true;
    entity->PlayAni("action", EntityBase::kOnce, [this] {
        entity->PlayAni("operation", EntityBase::kForever);
        if (door) door->Open();
    });
}

void LockOrigan::OnFirstFrame() {
    entity = Owner().Add<EntityBase>();
    Owner().SetLocalScale({CounterStretch(), 1, 0});
}

void KeyOrigan::OnFirstFrame() {
    Owner().SetLocalScale({CounterStretch(), 1, 0});
}

void KeyOrigan::OnFrame() {
    if (!isLock || isAction) return;
    const Vec3 keyhole = lockObj->Owner().Position();
    // Measured without z, since only the place on the screen counts. Within 0.1 the key snaps to
    // the keyhole, and isAction makes sure that Unlock is called once.
    if (glm::distance(Vec2(Owner().Position()), Vec2(keyhole)) > kInLockDistance) {
        return Owner().SetPosition(MoveTowards(Owner().Position(), keyhole, kKeySpeed * Time::Delta()));
    }
    isAction = true;
    Owner().SetPosition(keyhole);
    lockObj->Unlock();
}

void KeyOrigan::OnTriggerBegin(Collider& other) {
    if (isAction) return;
    // Off the ray layer while it overlaps the character, so that the next shot is not spent on it.
    if (IsCharacter(other)) Owner().layer = Layer::Carried;

    LockOrigan* lock = other.Owner().tag == "lock" ? other.Owner().Get<LockOrigan>() : nullptr;
    if (!lock || lock->IsAction) return;
    isLock = true;
    lockObj = lock;
    // From here OnFrame alone moves the key; with its collider on, the hook could still touch it
    // on the way.
    Owner().Require<CircleCollider>().SetEnabled(false);
    // Without its collider the key hears no more of the hook, so the hook drops it here.
    if (hook && hook->Draggable == &Owner()) hook->Draggable = nullptr;
}

void KeyOrigan::OnTriggerStay(Collider& other) {
    if (isAction || isLock || !AsHook(other)) return;
    hook = AsHook(other);
    // The hook carries one thing at a time: a key is passed over while another hangs on it, but
    // the one it already drags goes on being dragged.
    if (!hook->isEmission || (hook->Draggable && hook->Draggable != &Owner())) return;
    // Every shot starts inside a key that lies on the character. Were it caught, the character could never leave.
    if (Owner().layer == Layer::Carried && !hook->Draggable) return;
    hook->isMove = false;
    // The distance is from the character to the key, not to the hook. Beyond 1 unit the key jumps
    // to the hook at each step; at 1 or less it is let go and stays where it is.
    const bool dragged = glm::distance(hook->own->Owner().Position(), Owner().Position()) > kDropDistance;
    hook->Draggable = dragged ? &Owner() : nullptr;
    if (dragged) Owner().SetPosition(hook->Owner().Position());
}

void KeyOrigan::OnTriggerEnd(Collider& other) {
    if (IsCharacter(other)) Owner().layer = Layer::Default;
}
