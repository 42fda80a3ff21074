/*
 * Gives traps and mechanisms their common ways to recognise what they touch, reach the character,
 * ask whether the level runs and play sounds. Character and level are looked up at each call and
 * may be null, which the helpers here check for.
 */
#include "gameplay/origan_base.h"

#include "data/player_manager.h"
#include "engine/assets/asset_value.h"
#include "engine/physics/collider.h"
#include "framework/audio_controller.h"
#include "framework/utils/obj_utils.h"
#include "gameplay/character/hook.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"

void ReadValue(const AssetValue& from, Dis& to) {
    ReadEnum(from, to, {"horizontal", "vertical"});
}

bool IsCharacter(const Collider& collider) {
    return collider.Owner().tag == "player";
}

bool NameContains(const Collider& collider, std::string_view word) {
    return collider.Owner().name.find(word) != std::string::npos;
}

Hook* AsHook(const Collider& collider) {
    return collider.Owner().tag == "hook" ? collider.Owner().Get<Hook>() : nullptr;
}

PlayerEntity* OriganBase::Character() {
    return LocalPlayer().CurrentEntity.Get();
}

bool OriganBase::CharacterIsDead() {
    return Character() && Character()->currentState == EntityState::death;
}

bool OriganBase::KillIfCharacter(const Collider& touched) {
    // The tag alone is not enough, as there may be no current character; the answer is then false,
    // and a Bullet that asks does not burst on the touch.
    if (!IsCharacter(touched) || !Character()) return false;
    Character()->Death();
    return true;
}

bool OriganBase::LevelIsRunning() {
    const GameScene* level = GameScene::Current();
    return level && !level->IsPause;
}

float OriganBase::CounterStretch() {
    // Exact only at a stretch of 1. At 1.2 it gives 0.8, and 1.2 * 0.8 = 0.96, close to the true
    // size.
    return 2 - ScenesManager::whOffset;
}

void OriganBase::PlaySound(const std::string& name, float volume) {
    AudioController::Ins().PlayGameEffect(name, false, volume);
}

EntityBase& OriganBase::Animate(std::string_view child) const {
    return ObjUtils::RequireChild(Owner(), child)->Add<EntityBase>();
}

void BiteableTrap::OnTriggerStay(Collider& other) {
    const Hook* hook = AsHook(other);
    // Checked at every step of the overlap, since the hook may arrive, or the character come to
    // hang from it, long after the hook first touched the trap.
    if (hook && hook->isArrive && hook->bitten == &Owner() && hook->own->HangsAtHook()) hook->own->Death();
}
