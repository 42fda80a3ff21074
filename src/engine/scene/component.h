#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

class Collider;
class Fields;
class SceneObject;
struct Contact;

/// One behaviour of a scene object. It is made by `SceneObject::Add` or from a prefab, so its constructor takes
/// nothing and must not use `Owner()`. An exception that leaves a callback is logged and the frame goes on.
class Component : public Referable {
public:
    using Factory = std::unique_ptr<Component> (*)();

    virtual ~Component() = default;

    SceneObject& Owner() const { return *owner; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active: only then does it get the callbacks of a frame.
    bool Running() const { return running; }
    /// Takes this component off its object at the end of the frame.
    void Destroy();

    /// Runs the first step at once. The routine is stopped when the object is deactivated or this is destroyed.
    Routine StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Lists the fields that a prefab can set and a copy takes over.
    virtual void Describe(Fields&) {}

    /// Once, as soon as the object is active; the whole tree of a prefab exists by then.
    virtual void OnWake() {}
    /// Each time it starts or stops running.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first `OnFrame`.
    virtual void OnFirstFrame() {}

    // Every frame, in this order. Trigger and contact callbacks follow the physics step.
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGui() {}

    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}

    /// The object has been built or given another parent. This can come before `OnWake`.
    virtual void OnParentChanged() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Only for a component that has woken.
    virtual void OnDestroy() {}

    /// The callbacks of a frame that a kind of component has of its own; the scene calls only those. `touches` stands
    /// for the six of triggers and contacts, which physics calls only on a kind that has one of them.
    enum Callbacks : std::uint8_t {
        physicsStep = 1,
        frame = 2,
        lateFrame = 4,
        gui = 8,
        anyOther = 16,
        touches = 32,
        all = 63,
    };
    template <class T>
    static constexpr std::uint8_t OwnCallbacksOf();
    static std::uint8_t FlagOf(void (Component::*callback)());
    template <class... Args>
    static std::uint8_t FlagOf(void (Component::*)(Args...)) {
        return anyOther;
    }
    bool HearsTouches() const { return callbacks & touches; }

private:
    friend class Scene;
    friend class SceneObject;
    template <class T>
    friend std::unique_ptr<Component> MakeComponent();

    /// Wakes, starts or stops it to match its own flag and its object.
    void MatchState();
    /// The last callbacks before it is deleted.
    void Retire();

    SceneObject* owner = nullptr;
    Factory factory = nullptr;
    std::vector<Routine> routines;
    bool enabled = true;
    bool awake = false;
    bool running = false;
    bool hadFirstFrame = false;
    bool scheduled = false;  // In the scene's list for the frame's callbacks.
    bool retired = false;
    std::uint8_t callbacks = all;
};

/// One that T's own class or a class between cannot be named here, for it is not public: Component's own is.
template <class T>
constexpr std::uint8_t Component::OwnCallbacksOf() {
    using Inherited = void (Component::*)();
    std::uint8_t own = anyOther;
    if constexpr (!requires { requires std::same_as<decltype(&T::OnPhysicsStep), Inherited>; }) own |= physicsStep;
    if constexpr (!requires { requires std::same_as<decltype(&T::OnFrame), Inherited>; }) own |= frame;
    if constexpr (!requires { requires std::same_as<decltype(&T::OnLateFrame), Inherited>; }) own |= lateFrame;
    if constexpr (!requires { requires std::same_as<decltype(&T::OnGui), Inherited>; }) own |= gui;
    using OnTrigger = void (Component::*)(Collider&);
    using OnContact = void (Component::*)(const Contact&);
    if constexpr (!requires {
                      requires std::same_as<decltype(&T::OnTriggerBegin), OnTrigger>;
                      requires std::same_as<decltype(&T::OnTriggerStay), OnTrigger>;
                      requires std::same_as<decltype(&T::OnTriggerEnd), OnTrigger>;
                      requires std::same_as<decltype(&T::OnContactBegin), OnContact>;
                      requires std::same_as<decltype(&T::OnContactStay), OnContact>;
                      requires std::same_as<decltype(&T::OnContactEnd), OnContact>;
                  }) {
        own |= touches;
    }
    return own;
}

template <class T>
std::unique_ptr<Component> MakeComponent() {
    auto component = std::make_unique<T>();
    component->callbacks = Component::OwnCallbacksOf<T>();
    return component;
}
