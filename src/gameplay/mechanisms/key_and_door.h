#pragma once

#include "gameplay/origan_base.h"

/// Slides its own length along its up axis when opened, and is gone. A slanted one never moves.
class Door : public OriganBase {
public:
    void Open();

    bool isOpen = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Vec2 direction;    // Zero when slanted.
    float height = 0;  // Where the opening ends, measured along `direction`.
    bool isAction = false;
};

/// Takes a key that comes near, then opens its door.
class LockOrigan : public OriganBase {
public:
    void Describe(Fields& fields) override;
    void Unlock();

    /// May be empty.
    Ref<Door> door;
    bool IsAction = false;

private:
    void OnFirstFrame() override;

    Ref<EntityBase> entity;
};

/// The hook drags it towards the character; a lock that it passes catches it.
class KeyOrigan : public OriganBase {
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;

    bool isLock = false;    // A lock has caught it.
    bool isAction = false;  // It is in the lock.
    Ref<LockOrigan> lockObj;
    Ref<Hook> hook;
};
