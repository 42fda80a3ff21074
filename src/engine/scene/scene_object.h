#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

/// A transform with a name, components and children. The scene owns it; keep a `Ref`. Main thread only.
class SceneObject final : public Transform, public Referable {
public:
    /// A new, active, empty object, on its parent's layer.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// The first active object of that name anywhere.
    static SceneObject* Find(std::string_view name);

    /// Copies the tree as "name(Clone)" with its described fields. Links inside the tree point into the copy.
    SceneObject& Clone(SceneObject* parent = nullptr);
    /// Takes effect at the end of the frame, for the children too.
    void Destroy();
    /// Lets the top-level object that this belongs to survive scene loads.
    void KeepAcrossScenes();

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    /// Null at the top level.
    SceneObject* Parent() const;
    int ChildCount() const { return int(children.size()); }
    /// Throws when there is no such child.
    SceneObject& Child(int index) const { return *children.at(index); }
    /// A snapshot, so the loop over it may move or add children.
    std::vector<SceneObject*> Children() const;
    /// Follows names joined by "/" (and ".." for the parent), active or not.
    SceneObject* FindPath(std::string_view path);

    /// Becomes the last child and keeps its local placement.
    void SetParent(SceneObject* newParent);
    void SetParentKeepingWorld(SceneObject* newParent);
    int SiblingIndex() const;
    /// Clamped. Later siblings are drawn over earlier ones.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    template <class T>
    T& Add() {
        return static_cast<T&>(Add(&MakeComponent<T>));
    }
    Component& Add(Component::Factory factory);

    /// The first component that is a T, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// As `Get`, but throws when there is none.
    template <class T>
    T& Require() const {
        if (T* found = Get<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// On this object or the nearest one above.
    template <class T>
    T* GetInParent() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParent<T>();
    }
    /// On this object or below it, depth first. Inactive children are passed over unless asked for.
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) {
        std::vector<T*> all;
        Walk(includeInactive, [&](SceneObject& object) {
            for (const auto& component : object.components) {
                if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
            }
        });
        return all;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) {
        const std::vector<T*> all = GetAllInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// In the order added. Loop by index where a callback might add one.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Visits this object and its descendants, parents first. The visitor must not move objects.
    template <class Visitor>
    void Walk(bool includeInactive, Visitor&& visit) {
        visit(*this);
        for (const auto& child : children) {
            if (includeInactive || child->activeSelf) child->Walk(includeInactive, visit);
        }
    }

    std::string name;
    std::string tag;
    Layer layer = Layer::Default;

private:
    friend class Scene;

    SceneObject() = default;
    void Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Detach();
    void MoveUnder(SceneObject* newParent);
    void AnnounceNewParent();
    void MatchActiveState();
    void SpreadActiveState(std::vector<SceneObject*>& changed);
    static void MatchComponents(const std::vector<SceneObject*>& objects);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    SceneObject* parent = nullptr;  // The scene's hidden root for a top-level object.
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool kept = false;
};
