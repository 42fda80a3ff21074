/*
 * Queues scene loads and carries out at most one for each `Step`, in the order of the requests; a
 * load that may not activate yet holds back those behind it.
 */
#include "engine/scene/scene_loader.h"

#include <deque>

#include "engine/assets/prefab.h"
#include "engine/render/raster_cache.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kHeldProgress = 0.9f;

std::deque<std::shared_ptr<SceneLoad>> loads;

}  // namespace

std::shared_ptr<SceneLoad> SceneLoader::Load(std::string name) {
    return loads.emplace_back(std::make_shared<SceneLoad>(SceneLoad{std::move(name)}));
}

void SceneLoader::Step() {
    if (loads.empty()) return;
    const std::shared_ptr<SceneLoad> load = loads.front();
    load->progress = kHeldProgress;
    if (!load->allowActivation) return;
    loads.pop_front();

    if (const auto scene = Resources::Load<Prefab>("Scenes/" + load->name)) {
        Scene::DestroyObjects(false);
        // Deletes the old objects now, so that their last callbacks run before any object of the
        // new scene exists.
        Scene::RemoveDestroyed();
        RasterCache::NewScreen();
        scene->InstantiateAsScene();
    } else {
        // Missing or broken, it would leave the window dark.
        Resources::Broken("cannot load the scene " + load->name);
    }
    load->progress = 1;
}
