#pragma once

#include "gameplay/origan_base.h"

/// A wall that everything passes through until a button makes it solid for a while.
class PassoffWall : public OriganBase {
public:
    void Describe(Fields& fields) override;

    void PassOff();
    /// Makes it solid. Doing so again does not give it more time.
    void Show();

    /// Seconds that it stays solid.
    float timer = 0;
    bool isShow = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Become(bool solid, const std::string& change, const std::string& rest);

    Ref<EntityBase> tou, mid, wei;  // One end, the middle and the other end.
    Ref<Collider> box;
    float t = 0;  // Solid so far.
};

/// A button that the hook presses, without pulling the character.
class DisButton : public OriganBase {
public:
    void Describe(Fields& fields) override;

    /// May be empty.
    Ref<PassoffWall> wall;

private:
    void OnFirstFrame() override;
    void OnTriggerBegin(Collider& other) override;

    Ref<EntityBase> entity;
};
