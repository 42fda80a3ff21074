#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_value.h"
#include "engine/assets/resources.h"

class SceneObject;

/// A tree of objects as an asset describes it (docs/content.md, docs/levels.md). One that loads can be instantiated.
class Prefab {
public:
    static constexpr std::string_view kExtensions[] = {".json", ".tmx"};
    static std::shared_ptr<Prefab> Read(const ResourceFile& file);

    /// Throws `AssetError` when the description is faulty.
    Prefab(std::string name, const AssetJson& description);

    /// Builds the tree as "name(Clone)", then wakes it.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;
    /// Builds the root's children as top-level objects under their own names, then wakes them all at once.
    void InstantiateAsScene() const;

    /// The description with every placed prefab merged in.
    const AssetJson& Tree() const { return *tree; }

    const std::string name;

private:
    /// The tree, asleep.
    SceneObject& Build(SceneObject* parent) const;

    std::shared_ptr<const AssetJson> tree;
    bool active = true;
};

/// Loads and instantiates a prefab; null when it is missing or broken.
SceneObject* Instantiate(std::string_view prefabPath, SceneObject* parent = nullptr);
