/*
 * Loads packaged resources whose kind the caller does not know, makes prefab instances and unloads
 * what is unused. The kind follows from the folder at the start of the path or, failing that, from
 * which loader succeeds. An empty any or a null object stands for failure, and LoadAll leaves such
 * entries out.
 */
#include "framework/utils/resource_loader.h"

#include "engine/anim/armature_data.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"
#include "framework/coroutiner.h"

namespace {

constexpr std::string_view kEveryExtension[] = {".svg", ".png", ".ogg", ".json", ".tmx"};

template <class T>
std::any LoadAs(std::string_view path) {
    auto resource = Resources::Load<T>(path);
    // An any holding a null pointer would still count as having a value, which would stop the
    // fallback to AudioClip and put nulls into LoadAll.
    return resource ? std::any(std::move(resource)) : std::any();
}

}  // namespace

std::any ResourceLoader::Load(std::string_view path) const {
    // Three kinds are written as JSON, and only their folder tells them apart.
    if (path.starts_with("Prefabs/") || path.starts_with("Scenes/")) return LoadAs<Prefab>(path);
    if (path.starts_with("Material/")) return LoadAs<Material>(path);
    if (path.starts_with("Armature/")) return LoadAs<ArmatureData>(path);
    const std::any picture = LoadAs<Texture>(path);
    // A texture wins over a clip at the same path.
    return picture.has_value() ? picture : LoadAs<AudioClip>(path);
}

std::vector<std::any> ResourceLoader::LoadAll(std::string_view folder) const {
    std::vector<std::any> all;
    for (const std::string& path : Resources::List(folder, kEveryExtension)) {
        if (std::any resource = Load(path); resource.has_value()) all.push_back(std::move(resource));
    }
    return all;
}

SceneObject* ResourceLoader::InstantiatePrefab(const std::string& path, std::string name) const {
    SceneObject* object = Instantiate("Prefabs/" + path);
    if (object) object->name = std::move(name);
    return object;
}

SceneObject* ResourceLoader::InstantiateIdentityPrefab(const std::string& path, std::string name, SceneObject* parent,
                                                       bool isUIPanel) const {
    SceneObject* object = InstantiatePrefab(path, std::move(name));
    if (!object) return nullptr;
    // The parent comes first, since the local values below are relative to it.
    object->SetParent(parent);
    object->SetLocalPosition({});
    object->SetLocalEulerAngles({});
    object->SetLocalScale(Vec3{1});
    if (isUIPanel) object->Require<UiRect>().SetOffsets({}, {});
    return object;
}

void ResourceLoader::CallGC() {
    // Calls made while an unload is pending start no second one.
    if (!_GCing) Coroutiner::Start(Collect());
}

Routine ResourceLoader::Collect() {
    _GCing = true;
    co_await Wait::NextFrame();
    Resources::UnloadUnused();
    _GCing = false;
}
