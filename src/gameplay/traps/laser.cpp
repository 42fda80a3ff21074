/*
 * Runs a beam through open and closed phases. `OnFrame` adds up the time in the present phase and
 * calls `Open` or `Disconnect` when it is over, and each of them restarts the timer. The collider
 * follows the callbacks of the animations, not `isOpen`.
 */
#include "gameplay/traps/laser.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "gameplay/entity_base.h"

namespace {

const ComponentType<Laser> kType{"Laser"};

constexpr float kHumVolume = 0.5f;

}  // namespace

void Laser::Describe(Fields& fields) {
    fields("durationTime", durationTime)("IntervalsTime", IntervalsTime);
}

void Laser::Open() {
    isOpen = true;
    timer = 0;
    entity->Owner().SetActive(true);
    PlaySound("laser", kHumVolume);
    entity->PlayAni("action", EntityBase::kOnce, [this] {
        spark->Owner().SetActive(true);
        spark->PlayAni("operation_huohua ", EntityBase::kForever);
        entity->PlayAni("operation_tiao", EntityBase::kForever);
        box->SetEnabled(true);
    });
}

void Laser::Disconnect() {
    spark->Owner().SetActive(false);
    isOpen = false;
    timer = 0;
    // The collider stays on while this animation plays; only `SwitchOff` ends it.
    entity->PlayAni("disappear", EntityBase::kOnce, [this] { SwitchOff(); });
}

void Laser::OnFirstFrame() {
    entity = Animate("laser");
    spark = Animate("spark");
    box = Owner().Require<BoxCollider>();
    if (Cycles()) SwitchOff();
}

void Laser::OnFrame() {
    if (!Cycles()) return;
    timer += Time::Delta();
    // With 2 seconds open and 3 closed, it opens at 3, disconnects at 5 and opens again at 8. The
    // opening animation counts towards the open time.
    if (timer >= (isOpen ? durationTime : IntervalsTime)) isOpen ? Disconnect() : Open();
}

void Laser::OnContactBegin(const Contact& contact) {
    KillIfCharacter(contact.other);
}

void Laser::SwitchOff() {
    entity->Owner().SetActive(false);
    spark->Owner().SetActive(false);
    box->SetEnabled(false);
}
