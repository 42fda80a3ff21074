/*
 * Applies small operations to scene objects: detaching and destroying, resetting transforms,
 * switching groups on and off, and running particle effects. The group switches walk a list and
 * compare each position with a number, so the order of the list matters. The effect helpers visit
 * the particle systems found under an object and treat them as one effect.
 */
#include <algorithm>
#include <limits>

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/render/particle_system.h"
#include "engine/ui/event_system.h"
#include "framework/toolbox/utils.h"
#include "framework/utils/obj_utils.h"

void Utils::DestroyChildren(SceneObject& go) {
    // A copy of the list, because the first loop changes the parent's children. All are detached
    // before the first is destroyed, so `go` is already empty by then.
    const std::vector<SceneObject*> children = go.Children();
    for (SceneObject* child : children) child->SetParentKeepingWorld(nullptr);
    for (SceneObject* child : children) child->Destroy();
}

void Utils::DontDestorySceneObject(SceneObject& go) {
    go.KeepAcrossScenes();
}

std::string Utils::GetRelativePath(const SceneObject* parent, const SceneObject& child) {
    return ObjUtils::GetPath(child, parent);
}

void Utils::NormalizeInWorld(SceneObject& go) {
    go.SetPosition({});
    go.SetEulerAngles({});
    go.SetLocalScale(Vec3{1});
}

void Utils::NormalizeInLocal(SceneObject& go) {
    go.SetLocalPosition({});
    go.SetLocalEulerAngles({});
    go.SetLocalScale(Vec3{1});
}

void Utils::Flip(SceneObject& go, bool keepXPositive, bool keepYPositive, bool keepZPositive) {
    // Signs are set from the flags and not toggled, so a repeated call changes nothing. A scale of
    // (-2, 3, 1) with true, false, true becomes (2, -3, 1).
    const Vec3 size = glm::abs(go.LocalScale());
    go.SetLocalScale(glm::mix(-size, size, glm::bvec3(keepXPositive, keepYPositive, keepZPositive)));
}

void Utils::ToggleOn(const Objects& goes, int index) {
    // An index outside the list, such as -1, switches everything off.
    for (int i = 0; const auto& go : goes) go->SetActive(i++ == index);
}

void Utils::ToggleOff(const Objects& goes, int index) {
    for (int i = 0; const auto& go : goes) go->SetActive(i++ != index);
}

void Utils::ActiveN(const Objects& goes, int n) {
    // Zero or a negative `n` switches all off, and an `n` beyond the size switches all on.
    for (int i = 0; const auto& go : goes) go->SetActive(i++ < n);
}

void Utils::JumpAim(SceneObject& obj, Vec3 endValue, float jumpPower, int numJumps, float duration, bool snapping) {
    Tween::LocalJump(obj, endValue, jumpPower, numJumps, duration, snapping);
}

bool Utils::IsHoverUI() {
    return !EventSystem::RaycastAll(Input::PointerPosition()).empty();
}

void Utils::SetVolume(float volume) {
    AudioListener::SetVolume(volume);
}

void Utils::AddModalCollider(SceneObject& go) {
    // An existing box keeps its own size and center.
    if (go.Get<BoxCollider3D>()) return;
    auto& box = go.Add<BoxCollider3D>();
    box.size = {10000, 10000, 0};
    box.center = {0, 0, 5};
}

float Utils::GetEffectDuration(SceneObject& effect, bool ignoreloop) {
    float longest = 0;
    for (const ParticleSystem* system : effect.GetAllInChildren<ParticleSystem>(true)) {
        // One looping system makes the whole effect endless, unless loops are ignored.
        if (system->loop && !ignoreloop) return std::numeric_limits<float>::infinity();
        // The last particle may outlive the emission: a delay of 1 and a lifetime of 2 outlast a
        // duration of 2.5, so the result is 3.
        longest = std::max({longest, system->startLifetime + system->startDelay, system->duration});
    }
    return longest;
}

void Utils::ResetEffect(SceneObject& go) {
    for (ParticleSystem* system : go.GetAllInChildren<ParticleSystem>(true)) {
        system->Clear();
        system->time = 0;
        system->Stop();
    }
    // The object is left inactive, so whoever plays the effect again must activate it first, as
    // `FlickEffect` does.
    go.SetActive(false);
}

void Utils::PauseEffect(SceneObject& effect, bool pause) {
    for (ParticleSystem* system : effect.GetAllInChildren<ParticleSystem>()) pause ? system->Pause() : system->Play();
}
