#pragma once

#include "gameplay/origan_base.h"

class Laser;

/// A lever that the hook throws, once, to switch a laser off. It works only when turned by a right angle or none.
class Wrench : public OriganBase {
public:
    void Describe(Fields& fields) override;

    /// May be empty.
    Ref<Laser> laser;
    bool isAction = false;

private:
    void OnFirstFrame() override;
    void OnTriggerBegin(Collider& other) override;

    Ref<EntityBase> entity;
    Ref<SceneObject> baoshi_1;  // Its tip.
};
