/*
 * Traps that are deadly to the character. Three pass whatever they touch to `KillIfCharacter`,
 * while `Knife` has no contact handler and only moves and spins its child. `Chilun` and `Knife`
 * look up two markers on the first frame, then step towards the one that `isForward` picks and
 * flip that flag once they are near it. Like `Dici`, they set their collider anew each frame from
 * whether the character is dead.
 */
#include "gameplay/traps/edged_traps.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/utils/obj_utils.h"
#include "gameplay/entity_base.h"

namespace {

const ComponentType<Dici> kDiciType{"Dici"};
const ComponentType<Blade> kBladeType{"Blade"};
const ComponentType<Chilun> kChilunType{"Chilun"};
const ComponentType<Knife> kKnifeType{"Knife"};

// How close to its marker each turns round.
constexpr float kGearTurnDistance = 0.6f;
constexpr float kKnifeTurnDistance = 0.1f;

}  // namespace

void Dici::OnWake() {
    entity = Owner().Add<EntityBase>();
    box = Owner().Require<BoxCollider>();
}

void Dici::OnFrame() {
    box->SetEnabled(!CharacterIsDead());
}

void Dici::OnTriggerBegin(Collider& other) {
    if (KillIfCharacter(other)) PlaySound("dicihit");
}

void Blade::OnContactBegin(const Contact& contact) {
    KillIfCharacter(contact.other);
}

void Chilun::Describe(Fields& fields) {
    fields("speed", speed)("isForward", isForward);
}

void Chilun::OnFirstFrame() {
    entity = Owner().Add<EntityBase>();
    trapside1 = Owner().FindPath("../trap-side1");
    trapside2 = Owner().FindPath("../trap-side2");
    coll = Owner().Require<CircleCollider>();
}

void Chilun::OnFrame() {
    coll->SetEnabled(!CharacterIsDead());
    isForward ? entity->Reverse() : entity->Positive();
    const Vec3 marker = (isForward ? trapside1 : trapside2)->Position();
    // The frame that turns does not move; the next one sets off for the other marker.
    if (glm::distance(Owner().Position(), marker) <= kGearTurnDistance) {
        isForward = !isForward;
    } else {
        Owner().SetPosition(MoveTowards(Owner().Position(), marker, speed * Time::Delta()));
    }
}

void Chilun::OnTriggerBegin(Collider& other) {
    KillIfCharacter(other);
}

void Knife::Describe(Fields& fields) {
    fields("turnSpeed", turnSpeed)("isForwardTurn", isForwardTurn)("moveSpeed", moveSpeed)("isForward", isForward);
}

void Knife::OnFirstFrame() {
    start = ObjUtils::RequireChild(Owner(), "start");
    end = ObjUtils::RequireChild(Owner(), "end");
    spin = ObjUtils::RequireChild(Owner(), "spin");
    // The markers are switched off but still read: `OnFrame` takes their positions every frame.
    start->SetActive(false);
    end->SetActive(false);
    box = spin->Require<BoxCollider>();

    const auto bothAtZero = [this](int axis) {
        return start->LocalPosition()[axis] == 0 && end->LocalPosition()[axis] == 0;
    };
    // Markers at (0, -2) and (0, 3) share x = 0 but not y = 0, so the slide is vertical. Any other
    // layout, even both markers at the origin, is horizontal.
    dis = !bothAtZero(1) && bothAtZero(0) ? Dis::vertical : Dis::horizontal;
}

void Knife::OnFrame() {
    box->SetEnabled(!CharacterIsDead());
    spin->Rotate({0, 0, isForwardTurn ? -1 : 1}, turnSpeed * Time::Delta());

    // Serves as an index into the coordinates, so `horizontal` must be 0 and `vertical` 1.
    const int axis = int(dis);
    Vec2 position = spin->Position();
    const float gap = (isForward ? end : start)->Position()[axis] - position[axis];
    if (std::abs(gap) <= kKnifeTurnDistance) {
        isForward = !isForward;
        return;
    }
    // The step is not cut short at the marker. At 60 frames a second a speed of 12 gives 0.2 a
    // frame, the full width of the turning zone of 0.1 on either side.
    position[axis] += glm::sign(gap) * moveSpeed * Time::Delta();
    spin->SetPosition({position, 0});
}
