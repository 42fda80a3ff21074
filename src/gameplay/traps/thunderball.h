#pragma once

#include "gameplay/origan_base.h"

class Body;

/// A ball of lightning that leaves whatever it touches in a direction chosen by chance, and kills on contact.
class Thunderball : public OriganBase {
public:
    void Describe(Fields& fields) override;

    float speed = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;

    Ref<EntityBase> entity;
    Ref<Body> rig;
    Vec3 targetPos;  // The middle of the level, until its first contact.
    bool isMove = false;
};
