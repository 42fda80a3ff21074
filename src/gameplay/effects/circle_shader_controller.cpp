/*
 * Eases the spotlight's radius towards a target and passes it to the image's material. HightLight
 * sets the start, target and duration, and OnFrame does the shrinking from there.
 */
#include "gameplay/effects/circle_shader_controller.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

const ComponentType<CircleShaderController> kType{"CircleShaderController"};

}  // namespace

void CircleShaderController::OnFrame() {
    const float damped = SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, Time::Delta());
    // While the step is too small to matter, neither the radius nor the material is touched.
    if (Approximately(damped, _currentRadius)) return;
    _currentRadius = damped;
    _material().SetFloat("_Slider", damped);
}

void CircleShaderController::InitGuid(std::string_view canvasName) {
    const SceneObject* object = SceneObject::Find(canvasName);
    canvas = object ? object->Get<Canvas>() : nullptr;
}

void CircleShaderController::HightLight(float x, float y, float currentRadius, float radius, float shrinkTime) {
    _shrinkTime = shrinkTime;
    _center = {x, y, 0, 0};
    _radius = radius;
    _currentRadius = currentRadius;
    _material().SetVector("_Center", _center);
    // Sent at once because OnFrame writes only when the radius changes: with equal start and
    // target radii it would not send this one.
    _material().SetFloat("_Slider", _currentRadius);
}

Vec2 CircleShaderController::WorldToCanvasPos(const Canvas& canvas, Vec3 world) {
    return canvas.Owner().InverseTransformPoint({Canvas::ScreenToWorld(world), 0});
}

Material& CircleShaderController::_material() const {
    return Owner().Require<Image>().OwnMaterial();
}
