/*
 * Keeps a component's callbacks and routines in step with its state. Enabling and retiring both go
 * through MatchState, which compares what should run with what does, wakes the component once, and
 * then calls OnEnable or OnDisable on each change.
 */
#include "engine/scene/component.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

std::uint8_t Component::FlagOf(void (Component::*callback)()) {
    if (callback == &Component::OnPhysicsStep) return physicsStep;
    if (callback == &Component::OnFrame) return frame;
    if (callback == &Component::OnLateFrame) return lateFrame;
    if (callback == &Component::OnGui) return gui;
    return anyOther;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    MatchState();
}

void Component::Destroy() {
    Scene::Doom(*this);
}

Routine Component::StartRoutine(Routine routine) {
    if (retired || !owner->ActiveInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object " + owner->name);
        routine.Stop();
        return routine;
    }
    std::erase_if(routines, [](const Routine& old) { return old.Done(); });
    routines.push_back(routine);
    routine.Start();
    return routine;
}

void Component::StopAllRoutines() {
    // The list is emptied first, so a Stop that leads back here does not disturb the loop.
    for (const Routine& routine : std::exchange(routines, {})) routine.Stop();
}

void Component::MatchState() {
    const auto alive = [this] { return !retired && owner->ActiveInHierarchy(); };
    if (alive() && !std::exchange(awake, true)) Guarded([this] { OnWake(); });
    // Asked anew, because OnWake may have switched the object off or retired this component.
    if (!alive()) StopAllRoutines();

    const bool shouldRun = enabled && alive();
    // Stored before the callbacks, so a nested call from one of them sees the new state and does
    // not repeat it.
    if (std::exchange(running, shouldRun) == shouldRun) return;
    running ? Scene::Schedule(*this) : Scene::NoteStopped();
    Guarded([this] { running ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(retired, true)) return;
    // With retired set, this stops the routines and calls OnDisable if the component was running,
    // ahead of OnDestroy.
    MatchState();
    if (awake) Guarded([this] { OnDestroy(); });
}
