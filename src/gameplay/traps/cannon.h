#pragma once

#include <vector>

#include "gameplay/origan_base.h"

class Cannon;

/// Flies along its cannon's barrel, kills the character, and bursts on it or on a wall, block or door.
class Bullet : public OriganBase {
public:
    void Fire(float newSpeed);

    Ref<Cannon> cannon;
    Ref<EntityBase> fort;

private:
    void OnFrame() override;
    void OnTriggerBegin(Collider& other) override;

    Ref<EntityBase> entity;
    bool isFire = false;
    float speed = 0;
};

/// Fires a bullet every `interval` seconds: towards its own -x, or +x when its barrel "fort" is flipped.
class Cannon : public OriganBase {
public:
    void Describe(Fields& fields) override;

    float interval = 0;
    /// Of its bullets.
    float speed = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Fire();
    Bullet& IdleBullet();

    Ref<EntityBase> fort;
    Ref<SceneObject> start;
    Ref<Bullet> bullet;  // The first of the pool, and the model for the rest.
    std::vector<Ref<Bullet>> bullets;
    float timer = 0;
};
