#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

/// Thrown by the use of an empty `Ref`.
class EmptyRefError : public std::logic_error {
public:
    explicit EmptyRefError(const std::type_info& pointerType);
};

/// Base of whatever a `Ref` can point at.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() { ExpireRefs(); }
    void ExpireRefs() { *alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// A handle that owns nothing and reads as empty once its target is destroyed. Any thread may copy one; only the
/// main thread may look through it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), alive(target ? target->Referable::alive : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
    requires std::convertible_to<Derived*, T*> Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    /// The target, or null.
    T* Get() const { return alive && *alive ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        if (!Get()) throw EmptyRefError(typeid(T*));
        return target;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::shared_ptr<const bool> alive;
};

/// Wraps `action` so that it does nothing once `owner` is gone: for timers and reply handlers that capture `this`.
template <class Action>
auto WhileAlive(const Referable& owner, Action action) {
    return [owner = Ref<const Referable>(owner), action = std::move(action)]<class... Args>(Args&&... args) {
        if (owner) std::invoke(action, std::forward<Args>(args)...);
    };
}
