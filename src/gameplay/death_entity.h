#pragma once

#include "gameplay/entity_base.h"

class GameScene;

/// A line of death that rises up the middle of a level.
class DeathEntity : public EntityBase {
public:
    void Describe(Fields& fields) override;
    /// In place of the base's: no completion action runs for it.
    void OnFrame() override;
    void Action() override { EntityBase::Action(); }

    /// `newSceneId` chooses the animation.
    void Init(int newSceneId, GameScene* level);
    void Move() { isMove = true; }

    /// It rises by the sum of these in a second.
    float speed = 1;
    float diff = 0;

private:
    int sceneId = 0;
    bool isMove = false;
    Ref<GameScene> scene;
};
