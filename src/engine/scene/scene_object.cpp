/*
 * Builds and changes the tree of objects, in which a parent owns its children and a move is a
 * `Detach` followed by an `Adopt`. An object's `activeSelf` is its own switch; `activeInHierarchy`
 * is derived from it and the parent's state. When that changes, `SpreadActiveState` first updates
 * the flags of the tree, and `MatchComponents` then lets the components follow. Top-level objects
 * hang from `Scene::Root`, which has no parent itself.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject);
    SceneObject& object = *owned;
    SceneObject& above = parent ? *parent : Scene::Root();
    object.name = std::move(name);
    object.layer = above.layer;
    object.activeInHierarchy = above.activeInHierarchy;
    above.Adopt(std::move(owned));
    return object;
}

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    Scene::Root().Walk(false, [&](SceneObject& object) {
        // Keeps the first match of the walk; the test of `parent` leaves out the root.
        if (!found && object.parent && object.name == name) found = &object;
    });
    return found;
}

SceneObject& SceneObject::Clone(SceneObject* newParent) {
    std::vector<SceneObject*> sources;
    // Listed before any copy is made, so that copies placed under this very tree are not cloned in
    // turn. A parent has to come before its children, since `copyOf` looks up the parent's copy.
    Walk(true, [&](SceneObject& source) { sources.push_back(&source); });

    Counterparts counterparts;
    const auto copyOf = [&](const SceneObject* source) { return static_cast<SceneObject*>(counterparts.at(source)); };
    for (SceneObject* source : sources) {
        SceneObject& copy = Create(source->name, source == this ? newParent : copyOf(source->parent));
        counterparts[source] = &copy;
        copy.SetActive(source != this && source->activeSelf);  // Nothing wakes before the whole tree stands.
        copy.tag = source->tag;
        copy.layer = source->layer;
        copy.SetLocalPosition(source->LocalPosition());
        copy.SetLocalRotation(source->LocalRotation());
        copy.SetLocalScale(source->LocalScale());
        for (const auto& component : source->components) {
            Component& twin = copy.Add(component->factory);
            // Set directly, as the copy is inactive and there is nothing to start or stop yet.
            twin.enabled = component->enabled;
            counterparts[component.get()] = &twin;
        }
    }
    // A second pass, because a `Ref` may point to something later in the tree, whose copy has to
    // exist first. Links that lead out of the tree keep their target.
    for (SceneObject* source : sources) {
        for (const auto& component : source->components) {
            Fields(static_cast<Component&>(*counterparts.at(component.get())))
                .CopyFrom(Fields(*component), counterparts);
        }
    }

    SceneObject& copy = *copyOf(this);
    copy.name += "(Clone)";
    for (SceneObject* source : sources) copyOf(source)->AnnounceNewParent();
    copy.SetActive(activeSelf);
    return copy;
}

void SceneObject::Destroy() {
    Scene::Doom(*this);
}

void SceneObject::KeepAcrossScenes() {
    // The flag goes on the top-level object, the one place where `Scene::DestroyObjects` reads it.
    if (Parent()) return parent->KeepAcrossScenes();
    kept = true;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) != active) MatchActiveState();
}

SceneObject* SceneObject::Parent() const {
    // Hides the root: a top-level object reports no parent.
    return parent && parent->parent ? parent : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> all;
    all.reserve(children.size());
    for (const auto& child : children) all.push_back(child.get());
    return all;
}

// Takes one step and leaves the rest to the object found: "../Door/Handle" goes to the parent,
// then to its child "Door", then to that one's child "Handle". Of children with the same name the
// first is taken, even if the rest of the path then fails.
SceneObject* SceneObject::FindPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    SceneObject* next = step == "." ? this : step == ".." ? Parent() : nullptr;
    for (std::size_t i = 0; !next && i < children.size(); ++i) {
        if (children[i]->name == step) next = children[i].get();
    }
    return next && slash != std::string_view::npos ? next->FindPath(path.substr(slash + 1)) : next;
}

void SceneObject::SetParent(SceneObject* newParent) {
    MoveUnder(newParent);
    AnnounceNewParent();
    MatchActiveState();
}

void SceneObject::SetParentKeepingWorld(SceneObject* newParent) {
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    MoveUnder(newParent);
    AnnounceNewParent();
    SetPosition(position);
    SetRotation(rotation);
    // With a local scale of 1, `WorldScale` shows what the new parents contribute. If the object
    // measured 6 and now reads 2, its local scale becomes 3.
    SetLocalScale(Vec3{1});
    SetLocalScale(DivideOrZero(scale, WorldScale()));
    MatchActiveState();
}

int SceneObject::SiblingIndex() const {
    return int(std::ranges::find(parent->children, this, &std::unique_ptr<SceneObject>::get) -
               parent->children.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    // The object is taken out first, so the index counts among its siblings: moving A to 1 in A,
    // B, C gives B, A, C. `Detach` leaves `parent` set, which the next line needs.
    std::unique_ptr<SceneObject> self = Detach();
    parent->children.insert(parent->children.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    // One more than the clamp in `SetSiblingIndex` allows after detaching, so it ends up last.
    SetSiblingIndex(parent->ChildCount());
}

Component& SceneObject::Add(Component::Factory factory) {
    Component& component = *components.emplace_back(factory());
    // Set before `MatchState`, whose callbacks may use `Owner()`; `Clone` needs the factory to
    // make a twin.
    component.owner = this;
    component.factory = factory;
    component.MatchState();
    return component;
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->parent = this;
    // Children of the root get no parent transform, so their local values are their world values.
    child->SetParentTransform(parent ? this : nullptr);
    children.push_back(std::move(child));
}

// Hands over ownership: a caller that drops the result deletes the object and its tree.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    parent->children.erase(place);
    return self;
}

void SceneObject::MoveUnder(SceneObject* newParent) {
    // Checked before `Detach`, so a refused move leaves the tree as it was. A cycle would cut the
    // objects off from the root and have them own each other.
    for (const SceneObject* above = newParent; above; above = above->parent) {
        if (above == this) throw std::invalid_argument(name + " cannot become its own descendant");
    }
    (newParent ? *newParent : Scene::Root()).Adopt(Detach());
}

void SceneObject::AnnounceNewParent() {
    // Goes by index, since a callback may add components and so move the vector's storage.
    for (std::size_t i = 0; i < components.size(); ++i) Guarded([&] { components[i]->OnParentChanged(); });
}

void SceneObject::MatchActiveState() {
    // Flags first, so that a callback sees the whole tree in its new state.
    std::vector<SceneObject*> changed;
    SpreadActiveState(changed);
    MatchComponents(changed);
}

void SceneObject::MatchComponents(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->components.size(); ++i) object->components[i]->MatchState();
    }
}

void SceneObject::SpreadActiveState(std::vector<SceneObject*>& changed) {
    const bool active = activeSelf && parent->activeInHierarchy;
    // Stops where nothing changes: a child switched off by itself stays inactive when its parent
    // is activated, and so does all below it.
    if (std::exchange(activeInHierarchy, active) == active) return;
    changed.push_back(this);
    for (const auto& child : children) child->SpreadActiveState(changed);
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(name + " has no " + TypeName(type));
}
