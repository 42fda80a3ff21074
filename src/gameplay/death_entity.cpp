/*
 * Raises the line of death from its start height, but only after Move has been called, Init has
 * supplied a scene, and while that scene's battleAction holds.
 */
#include "gameplay/death_entity.h"

#include "engine/anim/armature.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "gameplay/game_scene.h"

namespace {

const ComponentType<DeathEntity> kType{"DeathEntity"};

constexpr float kStartHeight = -10;
/// By scene id, from 1.
constexpr const char* kAnimations[] = {"operation2", "operation1", "operation3", "operation4"};

}  // namespace

void DeathEntity::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("speed", speed)("diff", diff);
}

void DeathEntity::OnFrame() {
    if (!isMove || !scene || !scene->battleAction) return;
    Owner().SetPosition({0, Owner().Position().y + (speed + diff) * Time::Delta(), 0});
}

void DeathEntity::Init(int newSceneId, GameScene* level) {
    scene = level;
    type = EntityType::death;
    Owner().SetPosition({0, kStartHeight, 0});
    sceneId = newSceneId;
    // Ids count from 1, so 2 plays kAnimations[1], "operation1". The check keeps 0 or 5 from
    // indexing outside the array.
    const bool known = sceneId >= 1 && sceneId <= std::ssize(kAnimations);
    if (Armature* armature = Animator()) armature->Play(known ? kAnimations[sceneId - 1] : "");
}
