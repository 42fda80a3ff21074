#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

class SceneObject;
class Texture;

/// Films a model live for a layout: the holder `trs_model` and the camera `trs_camitem` below one element. The
/// picture costs time and memory only while something shows it.
class ModelStudio {
public:
    explicit ModelStudio(SceneObject& element);

    /// Puts that prefab, weightless, in place of the last model. Null when there is no such prefab.
    SceneObject* Show(const std::string& prefab);
    void Clear();
    /// Moves the holder and the camera under `parent`, out of reach of their element's scale, then by `offset` along
    /// every axis.
    void MoveOut(SceneObject& parent, float offset);

    const std::shared_ptr<Texture>& Picture() const { return picture; }

private:
    Ref<SceneObject> trs_model;
    Ref<SceneObject> trs_camitem;
    std::shared_ptr<Texture> picture;
};
