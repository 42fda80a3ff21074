#include "framework/utils/resource_loader.h"

#include "engine/assets/prefab.h"
#include "engine/ui/ui_rect.h"
#include "framework/coroutiner.h"

SceneObject* ResourceLoader::InstantiatePrefab(const std::string& path, std::string name) const {
    SceneObject* object = Instantiate("Prefabs/" + path);
    if (object) object->name = std::move(name);
    return object;
}

SceneObject* ResourceLoader::InstantiateIdentityPrefab(const std::string& path, std::string name, SceneObject* parent,
                                                       bool isUIPanel) const {
    SceneObject* object = InstantiatePrefab(path, std::move(name));
    if (!object) return nullptr;
    object->SetParent(parent);
    object->SetLocalPosition({});
    object->SetLocalEulerAngles({});
    object->SetLocalScale(Vec3{1});
    if (isUIPanel) object->Require<UiRect>().SetOffsets({}, {});
    return object;
}

void ResourceLoader::CallGC() {
    if (!_GCing) Coroutiner::Start(Collect());
}

Routine ResourceLoader::Collect() {
    _GCing = true;
    co_await Wait::NextFrame();
    Resources::UnloadUnused();
    _GCing = false;
}
