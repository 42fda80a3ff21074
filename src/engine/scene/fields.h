#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_value.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"

/// For each object and component of a tree, the one that stands for it in a copy.
using Counterparts = std::unordered_map<const Referable*, Referable*>;

/// A resource field is written as its path.
template <class T>
void ReadValue(const AssetValue& from, std::shared_ptr<T>& to) {
    const auto path = from.As<std::string>();
    to = path.empty() ? nullptr : Resources::Load<T>(path);
    if (!to && !path.empty()) from.Fail("cannot load " + path);
}

void ReadValue(const AssetValue& from, Layer& to);

/// The fields of one component, as its `Describe` lists them:
///
///     void Cannon::Describe(Fields& fields) {
///         fields("interval", interval)("speed", speed);
///     }
///
/// A field is a `Ref` to an object or component, or anything that has a `ReadValue`.
class Fields {
public:
    explicit Fields(Component& component) : component(component) { component.Describe(*this); }

    template <class T>
    Fields& operator()(std::string_view name, T& field) {
        entries.push_back(
            {name, &field,
             [](void* to, const AssetValue& from, SceneObject& owner) { Read(*static_cast<T*>(to), from, owner); },
             [](void* to, const void* from, const Counterparts& counterparts) {
                 Copy(*static_cast<T*>(to), *static_cast<const T*>(from), counterparts);
             }});
        return *this;
    }

    /// Sets the fields that `values` names; an unknown name is an error.
    void ReadFrom(const AssetValue& values);
    void CopyFrom(const Fields& source, const Counterparts& counterparts);

private:
    struct Entry {
        std::string_view name;
        void* field;
        void (*read)(void* to, const AssetValue& from, SceneObject& owner);
        void (*copy)(void* to, const void* from, const Counterparts& counterparts);
    };

    template <class T>
    static void Read(T& to, const AssetValue& from, SceneObject&) {
        ReadValue(from, to);
    }
    template <class T>
    static void Read(Ref<T>& to, const AssetValue& from, SceneObject& owner) {
        if (from.As<std::string>().empty()) return;
        SceneObject& target = Follow(from, owner);
        if constexpr (std::is_same_v<T, SceneObject>) {
            to = target;
        } else {
            to = target.Get<T>();
            if (!to) from.Fail(target.name + " lacks the component that this link needs");
        }
    }
    template <class T>
    static void Copy(T& to, const T& from, const Counterparts&) {
        to = from;
    }
    template <class T>
    static void Copy(Ref<T>& to, const Ref<T>& from, const Counterparts& counterparts) {
        const auto inside = counterparts.find(from.Get());
        to = inside == counterparts.end() ? from.Get() : static_cast<T*>(inside->second);
    }
    static SceneObject& Follow(const AssetValue& link, SceneObject& owner);

    Component& component;
    std::vector<Entry> entries;
};

void RegisterComponent(std::string_view name, Component::Factory factory);
/// Null for an unknown name.
Component::Factory FindComponentFactory(std::string_view name);

/// Lets prefabs name a component. One stands in the component's own file:
///
///     const ComponentType<Cannon> kType{"Cannon"};
template <class T>
struct ComponentType {
    explicit ComponentType(std::string_view name) { RegisterComponent(name, &MakeComponent<T>); }
};
