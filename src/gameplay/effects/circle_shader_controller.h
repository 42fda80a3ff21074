#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class Canvas;
struct Material;

/// The tutorial's spotlight: a shrinking hole in the image on its object, whose material has the "Spotlight" shader.
class CircleShaderController : public Component {
public:
    void OnFrame() override;

    void InitGuid(std::string_view canvasName);
    /// Opens the hole at (x, y) in the image's own units, and lets it shrink to `radius` in about `shrinkTime` seconds.
    void HightLight(float x, float y, float currentRadius, float radius, float shrinkTime);

    /// The point of the canvas that lies under the screen point (`world.x`, `world.y`).
    static Vec2 WorldToCanvasPos(const Canvas& canvas, Vec3 world);

    Ref<Canvas> canvas;

private:
    Material& _material() const;

    Vec4 _center;
    float _radius = 0;
    float _currentRadius = 0;
    float _shrinkTime = 0.5f;
    float _shrinkVelocity = 0;
};
