#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/scene_object.h"

namespace ObjUtils {

/// The child at that path or, failing that, the first match below each child in turn. Null when there is none.
SceneObject* FindChild(SceneObject& parent, std::string_view name);

/// That descendant's component; null when either is missing.
template <class T>
T* FindChild(SceneObject& parent, std::string_view name) {
    SceneObject* child = FindChild(parent, name);
    if constexpr (std::is_same_v<T, SceneObject>) {
        return child;
    } else {
        return child ? child->Get<T>() : nullptr;
    }
}

/// A descendant that an asset must have. It becomes a `Ref` to itself or to any of its components:
///
///     Ref<Text> label = RequireChild(card, "img_plate txt_name");
struct RequiredChild {
    /// Throws when it lacks the component.
    template <class T = SceneObject>
    T& As() const {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object;
        } else {
            return object.Require<T>();
        }
    }
    template <class T>
    operator Ref<T>() const {
        return As<T>();
    }
    SceneObject* operator->() const { return &object; }

    SceneObject& object;
};

/// Searches each of the blank-separated names below the one before it. Throws, naming what is missing.
RequiredChild RequireChild(SceneObject& parent, std::string_view names);

/// The names from below `root` (or from the top) down to the object, joined by "/".
std::string GetPath(const SceneObject& object, const SceneObject* root = nullptr);

/// Nothing when the object is gone already.
void Destory(const Ref<SceneObject>& object);

/// Visits every descendant; there is nothing to clean in them.
void CleanScripts(SceneObject& object);

}  // namespace ObjUtils
