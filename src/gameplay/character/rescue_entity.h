#pragma once

#include "gameplay/entity_base.h"

class PlayerEntity;

/// The companion, who waits at the level's end and watches the character come.
class RescueEntity : public EntityBase {
public:
    void Idle();

private:
    void UpdateMe() override;
    void OnTriggerBegin(Collider& other) override;
    void BeginHug();

    Ref<PlayerEntity> own;
    /// Never cleared: after a dead character has come close, only the trigger can begin the hug.
    bool isHug = false;
};
