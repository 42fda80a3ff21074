/*
 * Plays named animations on an armature and runs a callback when a counted play completes. The
 * play methods all go through Begin, which starts the animation and files its callback in
 * callbackDic under the animation's name. OnFrame takes the callback out and runs it once the
 * armature reports that play as completed. Without an armature, plays and settings do nothing and
 * queries return false, zero or an empty name.
 */
#include "gameplay/entity_base.h"

#include <fmt/format.h>

#include "engine/anim/armature.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<EntityBase> kType{"EntityBase"};

constexpr float kRollSpeed = 2;

}  // namespace

void EntityBase::PlayAni(const std::string& aniName, int loop, Callback action) {
    if (!Begin(aniName, 0, loop, std::move(action))) return;
    // Set anew for each play, so the player's double-speed roll does not carry over to the next
    // animation. Positive then applies it, which also undoes an earlier Reverse.
    timeScale = type == EntityType::player && aniName == "roll" ? kRollSpeed : 1;
    Positive();
}

void EntityBase::PlayAniGoToTime(const std::string& aniName, float timer, int loop, Callback action) {
    Begin(aniName, timer, loop, std::move(action));
}

void EntityBase::PlayOnceThenLoop(const std::string& once, std::string forever) {
    // The callback lives in this object's own callbackDic, so the plain `this` stays valid for as
    // long as it can run.
    PlayAni(once, kOnce, [this, forever = std::move(forever)] { PlayAni(forever, kForever); });
}

void EntityBase::PlayAsEffect(const std::string& aniName) {
    Owner().SetActive(true);
    PlayAni(aniName, kOnce, [this] { Owner().SetActive(false); });
}

void EntityBase::Positive() {
    if (Animator()) animator->speed = timeScale;
}

void EntityBase::Reverse() {
    if (Animator()) animator->speed = -timeScale;
}

void EntityBase::Stop() {
    if (Animator()) animator->Stop();
}

void EntityBase::SetSortLayerName(std::string_view layerName) {
    if (Animator()) animator->sortingLayer = SortingLayerNamed(layerName);
}

Armature* EntityBase::Animator() {
    // Searched for again on each call until one is found, then kept.
    if (!animator) animator = Owner().GetInChildren<Armature>();
    return animator.Get();
}

int EntityBase::AnimatorCount() {
    return Animator() ? int(animator->AnimationNames().size()) : 0;
}

std::string EntityBase::GetAniNameByIndex(int index) {
    if (!Animator()) {
        Log::Error(fmt::format("GetAniNameByIndex error animator null neme: {} index: {}", Owner().name, index));
        return "";
    }
    // With 3 animations, 0 to 2 are valid and 3 is refused.
    if (index < 0 || index >= AnimatorCount()) {
        Log::Error("GetAniNameByIndex error index overflow");
        return "";
    }
    return animator->AnimationNames()[index];
}

bool EntityBase::DetectAction(std::string_view actionName) {
    return Animator() && animator->HasAnimation(actionName);
}

std::string EntityBase::RandomGetAction() {
    const int count = AnimatorCount();
    return count > 0 ? GetAniNameByIndex(Random::Range(0, count)) : "";
}

bool EntityBase::FlipX() {
    return Animator() && animator->flipX;
}

bool EntityBase::FlipY() {
    return Animator() && animator->flipY;
}

void EntityBase::SetFlipX(bool flip) {
    if (Animator()) animator->flipX = flip;
}

void EntityBase::SetFlipY(bool flip) {
    if (Animator()) animator->flipY = flip;
}

void EntityBase::OnFrame() {
    // A waiting callback means Begin has already found the armature, so no search is needed here.
    // A callback whose play was interrupted stays, since the name that completes is not its own.
    if (!callbackDic.empty() && animator && animator->IsCompleted()) {
        // Taken out first, so that it can play the same name again with a new callback.
        if (const auto entry = callbackDic.extract(animator->LastAnimationName())) entry.mapped()();
    }
    // Runs after the callback, so it sees any animation that the callback has just started.
    UpdateMe();
}

bool EntityBase::Begin(const std::string& aniName, float timer, int loop, Callback action) {
    if (!Animator()) {
        Log::Error(fmt::format("PlayAni error: sceneobj:{}   actionName:{}", Owner().name, aniName));
        return false;
    }
    currentActionName = aniName;
    animator->Play(aniName, loop, timer);
    // Needed before the emplace, which would keep an old entry and lose the new callback.
    callbackDic.erase(aniName);
    // Callbacks given with kForever or kOwnCount are dropped.
    if (loop > 0 && action) callbackDic.emplace(aniName, std::move(action));
    return true;
}
