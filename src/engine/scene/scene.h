#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

/// Owns every object and hands out the callbacks of a frame. Game code seldom needs it.
class Scene {
public:
    /// The hidden parent of the top-level objects.
    static SceneObject& Root();
    static int ObjectCount();

    /// Every running component that is a T, in hierarchy order.
    template <class T>
    static std::vector<T*> AllRunning() {
        std::vector<T*> all = Root().GetAllInChildren<T>();
        std::erase_if(all, [](const T* component) { return !component->Running(); });
        return all;
    }

    /// Calls every running component, in the order in which they started running. One that starts meanwhile waits
    /// for the next pass.
    template <class... Args>
    static void Broadcast(void (Component::*callback)(Args...), Args... args) {
        const std::uint8_t flag = Component::FlagOf(callback);
        for (std::size_t i = 0, count = scheduled.size(); i < count; ++i) {
            if (!(scheduled[i].callbacks & flag)) continue;
            Component& component = *scheduled[i].component;
            if (component.running) Guarded([&] { (component.*callback)(args...); });
        }
    }

    /// Gives every running component that has not had it yet its `OnFirstFrame`.
    static void RunFirstFrames();
    /// Marks every top-level object for destruction: all of them, or those not kept across scenes.
    static void DestroyObjects(bool includeKept);
    /// The one point of a frame at which objects and components are deleted.
    static void RemoveDestroyed();

private:
    friend class Component;
    friend class Prefab;
    friend class SceneObject;

    static void Schedule(Component& component);
    static void Doom(Component& component);
    static void Doom(SceneObject& object);
    /// Deletes, at once, a tree that has never been active.
    static void Discard(SceneObject& object);
    /// Moves the children of a tree that has never been active to the top level, and wakes them when all are there.
    static void Unwrap(SceneObject& wrapper);
    static void RetireTree(SceneObject& object);
    static void NoteStopped() { someStopped = true; }
    static void DropStopped();

    /// The component's own callbacks are kept beside it, so that a pass need not visit those that lack one.
    struct Scheduled {
        Component* component;
        std::uint8_t callbacks;
    };
    static inline std::vector<Scheduled> scheduled;
    static inline bool someStopped = false;
};
