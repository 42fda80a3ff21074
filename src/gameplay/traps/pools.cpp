/*
 * Counts down to the character's death while it stays in a pool. Entering starts the timer and the
 * heartbeat, `OnFrame` advances the timer and the bar, and leaving or dying ends them through
 * `EndCountdown`. `isEnter` tells whether the character is inside.
 */
#include "gameplay/traps/pools.h"

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "framework/audio_controller.h"
#include "gameplay/character/player_entity.h"

namespace {

const ComponentType<Water> kWaterType{"Water"};
const ComponentType<Poison> kPoisonType{"Poison"};

constexpr const char* kHeartbeat = "beat";

}  // namespace

void LethalPool::Describe(Fields& fields) {
    fields("Lethality", Lethality);
}

void LethalPool::ShowBar() const {
    // The dead have no breath left to show.
    if (Character() && !CharacterIsDead()) Character()->ShowProgressbar(bar);
}

void LethalPool::OnFrame() {
    if (!isEnter || !Character()) return;
    if (CharacterIsDead()) {
        // Reached also when something else killed the character in the pool, where `EndCountdown`
        // has not run.
        AudioController::Ins().StopGameEffect(kHeartbeat);
    } else if (timer < Lethality) {
        timer += Time::Delta();
        Character()->UpdateProgressbar(Lethality, timer);
    } else {
        Character()->Death();
        EndCountdown();
    }
}

void LethalPool::OnDisable() {
    // The sound's source outlives the level.
    if (isEnter) AudioController::Ins().StopGameEffect(kHeartbeat);
}

void LethalPool::OnTriggerBegin(Collider& other) {
    if (!IsCharacter(other)) return;
    // Starts from zero at each entry, so separate stays do not add up.
    timer = 0;
    isEnter = true;
    OnEntered();
    AudioController::Ins().PlayGameEffect(kHeartbeat, true);
}

void LethalPool::OnTriggerStay(Collider& other) {
    // The bar of `Water` first appears here, since its `OnEntered` only plays a sound.
    if (IsCharacter(other)) ShowBar();
}

void LethalPool::OnTriggerEnd(Collider& other) {
    if (!IsCharacter(other)) return;
    isEnter = false;
    EndCountdown();
}

void LethalPool::EndCountdown() {
    if (Character()) Character()->CloseProgressbar();
    AudioController::Ins().StopGameEffect(kHeartbeat);
    timer = 0;
}
