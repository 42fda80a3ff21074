#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/callback.h"
#include "framework/singleton.h"

/// The packaged resources, by path without extension. Whatever is missing is null.
class ResourceLoader : public BaseClass<ResourceLoader> {
public:
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) const {
        return Resources::Load<T>(path);
    }

    /// For a caller that does not know the kind: a pointer to a `Texture`, an `AudioClip`, a `Prefab`, a `Material` or
    /// an `ArmatureData`, or nothing.
    std::any Load(std::string_view path) const;
    /// Each of those in and below a folder, by path.
    std::vector<std::any> LoadAll(std::string_view folder) const;

    /// Loads at once; the action is not run.
    template <class T>
    std::shared_ptr<T> LoadAsyn(std::string_view path, const Callback&) const {
        return Load<T>(path);
    }

    /// Every T in and below a folder, by name; none when there is none.
    template <class T>
    std::optional<std::map<std::string, std::shared_ptr<T>>> LoadAll(std::string_view folder) const {
        std::map<std::string, std::shared_ptr<T>> all;
        for (const std::string& path : Resources::List(folder, T::kExtensions)) {
            if (auto resource = Load<T>(path)) all.emplace(path.substr(path.rfind('/') + 1), std::move(resource));
        }
        return all.empty() ? std::nullopt : std::optional(std::move(all));
    }

    /// `path` is below "Prefabs/".
    SceneObject* InstantiatePrefab(const std::string& path, std::string name) const;
    /// Also makes it the last child of `parent`, at its origin, unturned and unscaled; a panel then fills its anchor.
    SceneObject* InstantiateIdentityPrefab(const std::string& path, std::string name, SceneObject* parent,
                                           bool isUIPanel) const;

    /// Unloads, a frame from now, what nothing uses.
    void CallGC();

private:
    Routine Collect();

    bool _GCing = false;
};
