#pragma once

#include <mutex>

#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

/// A plain class of which there is one, made on first use. Any thread may ask for it.
template <class T>
class BaseClass {
public:
    static T& Ins() {
        static T instance;
        return instance;
    }

    BaseClass(const BaseClass&) = delete;
    BaseClass& operator=(const BaseClass&) = delete;

protected:
    BaseClass() = default;
    ~BaseClass() = default;
};

/// A component of which there is one, on an object of its own that survives scene loads. Its first use, and the
/// first after somebody destroyed it, must be on the main thread.
template <class T>
class SingletonObject : public Component {
public:
    static T& Ins() {
        const std::scoped_lock lock(syslock);
        if (!instance) {
            SceneObject& object = SceneObject::Create(TypeName(typeid(T)));
            object.KeepAcrossScenes();
            instance = object.Add<T>();
            static_cast<SingletonObject&>(*instance).Spawn();
        }
        return *instance;
    }

protected:
    /// Runs once, right after creation.
    virtual void Spawn() {}

private:
    static inline std::recursive_mutex syslock;
    static inline Ref<T> instance;
};
