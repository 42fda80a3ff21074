#pragma once

#include <string>
#include <vector>

#include "engine/physics/box_collider_3d.h"
#include "gameplay/origan_base.h"

class PlayerEntity;

/// Knows the walls that the `BoxCollider3D` on its object stands on.
class FootEntity : public Component, public Contact3DHandler {
public:
    void OnContact3DBegin(const Contact3D& contact) override;
    void OnContact3DEnd(const Contact3D& contact) override;

    /// Their names.
    std::vector<std::string> colls;
    Ref<PlayerEntity> own;
};

/// Marks a character's body.
class Bodyentity : public Component {};

/// A fire that is only for show.
class Fire : public OriganBase {};
