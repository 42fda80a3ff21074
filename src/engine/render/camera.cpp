/*
 * Films the scene through orthographic cameras, onto the screen or into render textures. Screen
 * cameras are drawn in order of depth by `DrawAll`; one with a target is left out there and films
 * when its texture is prepared. Both ways lead through `Film`, which hands over to a running image
 * effect or goes straight to `FilmPlain`. The view is worked out anew from the owner's position
 * and the current pixel size, so nothing has to be updated when either changes.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/render/image_effect.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace {

const ComponentType<Camera> kType{"Camera"};

std::vector<Camera*> ScreenCameras() {
    std::vector<Camera*> cameras = Scene::AllRunning<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return camera->Target() != nullptr; });
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return cameras;
}

}  // namespace

const Raster* RenderTexture::Prepare(float density) const {
    // A camera that has since been given another target no longer fills this texture.
    if (!camera || !camera->Running() || camera->Target().get() != this) return nullptr;
    Raster* raster = RasterCache::Find(*this, density);
    if (!raster) raster = RasterCache::MakeTarget(*this, RasterCache::DensityToMake(*this, density));
    // The raster is marked as filled before filming, so it is filmed once per picture, and a
    // camera that sees its own texture does not start filming again without end.
    if (raster && std::exchange(raster->filled, RasterCache::Picture()) != RasterCache::Picture()) {
        Painter painter(raster->pixels, raster->size);
        painter.Clear({0, 0, 0, 0});
        camera->Film(painter);
    }
    return raster;
}

Camera* Camera::Main() {
    const std::vector<Camera*> cameras = ScreenCameras();
    return cameras.empty() ? nullptr : cameras.back();
}

void Camera::DrawAll(Painter& screen) {
    for (const Camera* camera : ScreenCameras()) camera->Film(screen);
}

void Camera::Describe(Fields& fields) {
    fields("orthographicSize", orthographicSize)("keepWidth", keepWidth)("nearClip", nearClip)("farClip", farClip);
    fields("depth", depth)("background", background)("layers", layers);
}

void Camera::OnWake() {
    const Vec2 pixels = PixelSize();
    // Taking the larger ratio gives the landscape shape even when the window is upright at
    // wake-up. Without `keepWidth` the value stays 0 and has no effect in `View`.
    if (keepWidth) leastAspect = std::max(pixels.x / pixels.y, pixels.y / pixels.x);
}

void Camera::SetTarget(std::shared_ptr<RenderTexture> texture) {
    target = std::move(texture);
    if (target) target->camera = this;
}

Rect Camera::View() const {
    const float aspect = PixelSize().x / PixelSize().y;
    // Woken at 1600 by 900 with size 5, the view is 10 high and 17.8 wide. At 1200 by 900 the
    // factor is 1.78 / 1.33 = 1.33, so the height grows to 13.3 and the width stays 17.8.
    const float height = 2 * orthographicSize * std::max(1.0f, leastAspect / aspect);
    return Rect::Around(Owner().Position(), {height * aspect, height});
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Rect view = View();
    return {(Vec2(point) - view.min) / view.Size() * PixelSize(), point.z - Owner().Position().z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return {View().PointAt(Vec2(point) / PixelSize()), Owner().Position().z + point.z};
}

void Camera::Film(Painter& painter) const {
    auto* effect = Owner().Get<ImageEffect>();
    if (!effect || !effect->Running()) return FilmPlain(painter);
    Guarded([&] { effect->Film(*this, painter); });
}

void Camera::FilmPlain(Painter& painter) const {
    const Rect view = View();
    const float eye = Owner().Position().z;
    std::vector<const Renderer*> seen;
    Scene::Root().Walk(false, [&](const SceneObject& object) {
        if (std::ranges::find(layers, object.layer) == layers.end()) return;
        for (const auto& component : object.Components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            if (!renderer || !renderer->Running()) continue;
            const float distance = object.Position().z - eye;
            if (distance < nearClip || distance > farClip) continue;
            if (!renderer->WorldBounds().Intersection(view).Empty()) seen.push_back(renderer);
        }
    });
    // The sort is stable, so renderers with equal layer and order keep the order in which the walk
    // met them.
    std::ranges::stable_sort(seen, {}, [](const Renderer* r) { return std::pair(r->sortingLayer, r->order); });

    if (background.a > 0) painter.Clear(background);
    painter.Show(view);
    for (const Renderer* renderer : seen) Guarded([&] { renderer->Draw(painter); });
}

Vec2 Camera::PixelSize() const {
    return target ? target->Extent() : Vec2(Screen::PixelSize());
}
