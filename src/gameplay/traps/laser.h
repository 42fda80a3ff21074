#pragma once

#include "gameplay/origan_base.h"

/// A beam that kills on contact. With both times set it cycles, starting closed; otherwise it stays as its asset has
/// it until a lever disconnects it.
class Laser : public BiteableTrap {
public:
    void Describe(Fields& fields) override;

    /// It begins and ceases to kill when the beam's animation has ended.
    void Open();
    void Disconnect();

    /// Seconds open, and seconds closed.
    float durationTime = 0;
    float IntervalsTime = 0;
    bool isOpen = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;
    bool Cycles() const { return durationTime > 0 && IntervalsTime > 0; }
    void SwitchOff();

    Ref<EntityBase> entity;
    Ref<EntityBase> spark;
    Ref<Collider> box;
    float timer = 0;  // In the present phase.
};
