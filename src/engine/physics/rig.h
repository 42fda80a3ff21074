#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

class b2Body;
class b2Fixture;
class b2World;
class Body;

/// The Box2D body that stands for one object's running body and colliders. The components are the truth: it copies
/// from them before they are used, and back after a step.
class Rig {
public:
    Rig(b2World& world, SceneObject& object);
    Rig(const Rig&) = delete;
    ~Rig();

    void SetBody(Body* newBody);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    bool Empty() const { return !body && parts.empty(); }

    /// Catches up with the transform and the colliders' fields.
    void Follow();
    void BeforeStep();
    void AfterStep();

    /// The fixtures that look for others: none unless there is a body.
    b2Fixture* FirstSeeker() const;
    static Collider& ColliderOf(b2Fixture& fixture);
    /// A rig made later has a greater one.
    static std::uint64_t OrderOf(b2Body& body);

    const Ref<SceneObject> object;

private:
    struct Part {
        Collider* collider;
        b2Fixture* fixture = nullptr;
        std::optional<Outline> outline;  // What the fixture was made from; none before that.
    };

    void Reshape(Part& part);
    void WakeNeighbours();
    bool Simulated() const;
    bool Solid() const;

    b2Body& native;
    Body* body = nullptr;
    std::vector<Part> parts;
    std::uint64_t version = 0;  // Of the transform, when it was last read or written.
    Affine stretch;             // The world matrix without its place and rotation.
    Vec2 place;
    float angle = 0;
    std::optional<Vec2> placeAtLastStep;
};
