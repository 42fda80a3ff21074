#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

#include "engine/physics/collider.h"

class b2Body;
class b2Fixture;
class b2World;
class Body;

/// The static fixtures around one fixture of a body, as a query of a larger area found them. It holds while the
/// fixture stays inside that area and no static fixture has changed since.
struct Nearby {
    b2AABB reach;
    std::uint64_t version = 0;
    std::vector<b2Fixture*> fixtures;
};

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

    /// Visits the fixtures that look for others, each with what is kept of its neighbourhood: none unless there
    /// is a body.
    template <class Visitor>
    void ForSeekers(Visitor visit) {
        if (!body) return;
        for (Part& part : parts) {
            if (part.fixture) visit(*part.fixture, part.nearby);
        }
    }
    /// Grows whenever a static fixture is made, reshaped, moved or removed, or a body turns static or stops being so.
    static std::uint64_t StaticsVersion() { return staticsVersion; }
    /// Grows whenever a fixture of a body is made or removed, or what `ForSeekers` visits may have moved.
    static std::uint64_t SeekersVersion() { return seekersVersion; }
    static Collider& ColliderOf(b2Fixture& fixture);
    /// A rig made later has a greater one.
    static std::uint64_t OrderOf(b2Body& body);

    const Ref<SceneObject> object;

private:
    struct Part {
        Collider* collider;
        b2Fixture* fixture = nullptr;
        std::optional<Outline> outline;  // What the fixture was made from; none before that.
        bool trigger = false;            // Of the fixture, kept here so that following it reads no fixture.
        float friction = 0;
        Nearby nearby;
    };

    static inline std::uint64_t staticsVersion = 1;
    static inline std::uint64_t seekersVersion = 1;

    void Reshape(Part& part);
    void WakeNeighbours();
    void StaticsChange() const;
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
