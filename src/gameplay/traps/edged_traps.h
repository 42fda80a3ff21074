#pragma once

#include "gameplay/origan_base.h"

/// Spikes: kill on touch.
class Dici : public BiteableTrap {
    void OnWake() override;
    void OnFrame() override;
    void OnTriggerBegin(Collider& other) override;

    Ref<EntityBase> entity;
    Ref<Collider> box;  // Off while the character lies dead.
};

/// A solid edge: kills on contact.
class Blade : public BiteableTrap {
    void OnContactBegin(const Contact& contact) override;
};

/// A saw that rolls to and fro between its siblings "trap-side1" and "trap-side2".
class Chilun : public BiteableTrap {
public:
    void Describe(Fields& fields) override;

    float speed = 1;
    /// Heading for side 1.
    bool isForward = true;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerBegin(Collider& other) override;

    Ref<EntityBase> entity;
    Ref<SceneObject> trapside1, trapside2;
    Ref<Collider> coll;  // Off while the character lies dead.
};

/// Spins its child "spin", which carries a `Blade`, and slides it between the children "start" and "end".
class Knife : public OriganBase {
public:
    void Describe(Fields& fields) override;

    /// Degrees a second; clockwise when `isForwardTurn`.
    float turnSpeed = 0;
    bool isForwardTurn = true;
    /// Under 12 units a second, or it steps over its turning point.
    float moveSpeed = 0;
    /// Heading for the end.
    bool isForward = true;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<SceneObject> start, end, spin;
    Dis dis = Dis::horizontal;
    Ref<Collider> box;  // Off while the character lies dead.
};
