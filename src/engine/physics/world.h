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
    struct Pair {
        /// Orders pairs by when their colliders were made.
        std::pair<std::uint64_t, std::uint64_t> key;
        Ref<Collider> first, second;
        bool trigger;
        Vec2 point;
    };

    World();
    void DropEmptyRigs();
    std::vector<Pair> FindPairs() const;
    void Report(std::vector<Pair> present);

    std::unique_ptr<b2World> native;
    std::vector<std::unique_ptr<Rig>> rigs;
    std::unordered_map<const SceneObject*, Rig*> rigOfObject;
    std::vector<Pair> pairs;
};
