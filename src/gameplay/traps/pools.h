#pragma once

#include "gameplay/origan_base.h"

/// Kills a character who stays in it for `Lethality` seconds on end. A heartbeat and a bar count them down.
class LethalPool : public OriganBase {
public:
    void Describe(Fields& fields) override;

    float Lethality = 3;

protected:
    explicit LethalPool(std::string bar) : bar(std::move(bar)) {}

    /// What the character notices as it gets in.
    virtual void OnEntered() = 0;
    void ShowBar() const;

private:
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
    void EndCountdown();

    const std::string bar;
    bool isEnter = false;
    float timer = 0;
};

class Water : public LethalPool {
public:
    Water() : LethalPool("drown-death") {}

private:
    void OnEntered() override { PlaySound("water"); }
};

class Poison : public LethalPool {
public:
    Poison() : LethalPool("poison-death") {}

private:
    void OnEntered() override { ShowBar(); }
};
