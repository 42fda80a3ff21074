#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/rig.h"

/// Owns the Box2D world and the rigs in it, and keeps track of which colliders touch. Only for this folder.
class World {
public:
    static World& Current();
    ~World();

    /// Made on first use; it goes once it is empty.
    Rig& RigOf(SceneObject& object);
    /// The Box2D world, with every rig where its object is now.
    b2World& UpToDate();
    void Step();

private:
    /// Orders pairs by when their colliders were made.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    /// Two colliders that touch after this step.
    struct Touch {
        Key key;
        Collider *first, *second;
        bool trigger;
        Vec2 point;
    };
    /// Two colliders that touched after a step, as the callbacks of later steps know them.
    struct Pair {
        Key key;
        Ref<Collider> first, second;
        bool trigger;
        Vec2 point;
    };

    World();
    void DropEmptyRigs();
    /// Fills `touches`, ordered by key.
    void FindTouches();
    /// Adds the touches between fixtures of bodies: a sweep along x through their bounds.
    void SeekAmongBodies();
    /// Adds the touches of one fixture of a body with static fixtures.
    void SeekStatics(b2Fixture& seeker, Nearby& nearby);
    /// Adds their touch if they have one; `seeker` is of a body, and of the one made first if both are.
    void Meet(b2Fixture& seeker, b2Fixture& other);
    void Add(b2Fixture& a, b2Fixture& b, Vec2 point);
    void Report();

    std::unique_ptr<b2World> native;
    std::vector<std::unique_ptr<Rig>> rigs;
    std::unordered_map<const SceneObject*, Rig*> rigOfObject;
    std::vector<Pair> pairs;
    // Kept between steps only so that their room is.
    std::vector<Touch> touches;
    /// The fixtures of bodies, as far as the last step ordered them along x.
    struct Mover {
        b2Fixture* fixture;
        b2AABB bounds;
    };
    std::vector<Mover> movers;
    std::uint64_t moversVersion = 0;
    std::vector<Pair> earlier, ended;
    std::vector<std::size_t> begun;
};
