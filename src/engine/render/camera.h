#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

class Camera;
class Painter;

/// What a camera films, as a texture. It is filmed only while something shows it, at the size shown, and takes no
/// memory otherwise.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(Size size) : size(size) {}

    Vec2 Extent() const override { return size; }
    const Raster* Prepare(float density) const override;

private:
    friend class Camera;

    const Size size;
    Ref<const Camera> camera;
};

/// An orthographic view along z, upright, onto the screen or into a render texture.
class Camera : public Component {
public:
    /// The running screen camera that is drawn last, or null.
    static Camera* Main();
    /// For the loop: draws every running camera that has no render texture, lowest `depth` first.
    static void DrawAll(Painter& screen);

    void Describe(Fields& fields) override;
    void OnWake() override;

    const std::shared_ptr<RenderTexture>& Target() const { return target; }
    void SetTarget(std::shared_ptr<RenderTexture> texture);

    /// The part of the world that it shows.
    Rect View() const;
    /// Screen points are pixels from the lower left corner; z is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;

    /// Draws what it sees, by sorting layer, order and place in the hierarchy: through its `ImageEffect`, and without.
    void Film(Painter& painter) const;
    void FilmPlain(Painter& painter) const;

    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    /// When the window later gets narrower than it was at wake-up, show more above and below, not less at the sides.
    bool keepWidth = false;
    float nearClip = 0;
    float farClip = 100;
    int depth = 0;
    /// Unless transparent, it covers what earlier cameras drew.
    Color background{0, 0, 0, 0};
    /// The layers that it sees.
    std::vector<Layer> layers{Layer::Default, Layer::Actors, Layer::Carried};

private:
    Vec2 PixelSize() const;

    std::shared_ptr<RenderTexture> target;
    float leastAspect = 0;
};
