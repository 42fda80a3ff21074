#pragma once

#include "gameplay/origan_base.h"

/// A block that breaks at the third hit of the hook, or at once when the character runs into it.
class Brock : public OriganBase {
public:
    void Broken();

    int hitCount = 0;

private:
    void OnWake() override;
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
    void OnContactBegin(const Contact& contact) override;

    Ref<EntityBase> entity;
    Ref<Collider> box;
    bool isHook = false;  // The hook is in it.
};
