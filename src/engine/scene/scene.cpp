/*
 * Keeps the root of the object tree and the lists that a frame works through. `Schedule` enters a
 * component for the frame's callbacks and, until it has had its `OnFirstFrame`, for that one too.
 * `Doom` merely notes what is to go; `RemoveDestroyed` later runs the last callbacks and then
 * deletes.
 */
#include "engine/scene/scene.h"

#include <utility>

namespace {

std::vector<Ref<Component>> awaitingFirstFrame;
std::vector<Ref<Component>> doomedComponents;
std::vector<Ref<SceneObject>> doomedObjects;

}  // namespace

SceneObject& Scene::Root() {
    static const auto root = [] {
        std::unique_ptr<SceneObject> object(new SceneObject);
        object->activeInHierarchy = true;
        return object;
    }();
    return *root;
}

int Scene::ObjectCount() {
    // The walk visits the root as well: with three objects it makes four visits and ends at 3.
    int count = -1;
    Root().Walk(true, [&](SceneObject&) { ++count; });
    return count;
}

void Scene::RunFirstFrames() {
    while (!awaitingFirstFrame.empty()) {
        // Taking the list away lets callbacks add to a new one, which the outer loop serves before
        // returning. A component that is not running is dropped until `Schedule` lists it again.
        for (const Ref<Component>& component : std::exchange(awaitingFirstFrame, {})) {
            if (!component || !component->running || std::exchange(component->hadFirstFrame, true)) continue;
            Guarded([&] { component->OnFirstFrame(); });
        }
    }
}

void Scene::DestroyObjects(bool includeKept) {
    for (const auto& object : Root().children) {
        if (includeKept || !object->kept) Doom(*object);
    }
}

void Scene::RemoveDestroyed() {
    // The last callbacks may doom more. Nothing is deleted before all of them have run.
    for (std::size_t component = 0, object = 0; component < doomedComponents.size() || object < doomedObjects.size();) {
        if (component < doomedComponents.size()) {
            if (Component* doomed = doomedComponents[component++].Get()) doomed->Retire();
        } else if (SceneObject* doomed = doomedObjects[object++].Get()) {
            RetireTree(*doomed);
        }
    }
    // `scheduled` holds plain pointers, so stopped components must leave it before the deletions
    // below.
    DropStopped();
    for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
        if (!component) continue;
        std::erase_if(component->owner->components, [doomed = component.Get()](auto& c) { return c.get() == doomed; });
    }
    for (const Ref<SceneObject>& object : std::exchange(doomedObjects, {})) {
        if (object) object->Detach();
    }
}

void Scene::Schedule(Component& component) {
    // One that stops and starts again before `DropStopped` still has its entry; a second would
    // double its callbacks.
    if (!std::exchange(component.scheduled, true)) scheduled.push_back({&component, component.callbacks});
    if (!component.hadFirstFrame) awaitingFirstFrame.emplace_back(component);
}

void Scene::Doom(Component& component) {
    doomedComponents.emplace_back(component);
}

void Scene::Doom(SceneObject& object) {
    doomedObjects.emplace_back(object);
}

void Scene::Discard(SceneObject& object) {
    object.Detach();
}

void Scene::Unwrap(SceneObject& wrapper) {
    std::vector<SceneObject*> changed;
    // `Children` returns a list of its own, so `MoveUnder` can take each child out of the wrapper
    // during the loop.
    for (SceneObject* child : wrapper.Children()) {
        child->MoveUnder(nullptr);
        child->SpreadActiveState(changed);
    }
    Discard(wrapper);
    SceneObject::MatchComponents(changed);
}

void Scene::RetireTree(SceneObject& object) {
    object.SetActive(false);
    for (std::size_t i = 0; i < object.components.size(); ++i) object.components[i]->Retire();
    for (SceneObject* child : object.Children()) RetireTree(*child);
}

void Scene::DropStopped() {
    if (!std::exchange(someStopped, false)) return;
    std::erase_if(scheduled, [](const Scheduled& entry) {
        entry.component->scheduled = entry.component->running;
        return !entry.component->running;
    });
}
