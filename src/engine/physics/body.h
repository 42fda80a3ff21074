#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class AssetValue;

/// Lets the colliders of its object move and meet others: two colliders notice each other only when at least one
/// has a body. Writing the transform moves a body at once, and nothing else turns it.
class Body : public Component {
public:
    enum class Kind {
        dynamic,    ///< Falls, and is stopped by solid colliders.
        kinematic,  ///< Goes where its transform is put, and pushes or carries dynamic bodies on the way.
    };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Acts during the next step.
    void AddForce(Vec2 newtons) { force += newtons; }

    Kind kind = Kind::dynamic;
    Vec2 velocity;
    float gravityScale = 1;
    float mass = 1;
    /// Holds a dynamic body where it is.
    bool frozen = false;

private:
    friend class Rig;

    Vec2 force;
};

void ReadValue(const AssetValue& from, Body::Kind& to);
