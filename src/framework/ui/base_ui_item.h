#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

/// Base for an item of a list that brings its own asset.
class BaseUiItem {
public:
    virtual ~BaseUiItem() = default;

    virtual void InitUI() {}
    /// With a name, instantiates "UI/Item/" + name under `parent`.
    virtual void SetData(int id, SceneObject* parent, int index, std::string_view name);
    virtual void Destory();

    template <class T>
    T* FindChild(std::string_view, SceneObject*) const {
        return nullptr;
    }

    int ID = 0;
    int Index = 0;
    Ref<SceneObject> Entity;
    Ref<SceneObject> Parent;
};

/// Marks the object on which a video would be shown.
class VideoController : public Component {};
