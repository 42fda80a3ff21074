/*
 * Puts an effect between a camera and its destination. `Film` wraps the camera in a texture as
 * large as the destination and passes it to `OnRenderImage`; the filming itself waits until that
 * texture is prepared. An effect can then use `Blit` to draw it through a material, such as one
 * with the blend shader defined here.
 */
#include "engine/render/image_effect.h"

#include <SDL.h>

#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"

namespace {

/// A camera's picture before its effect.
class PlainPicture : public Texture {
public:
    PlainPicture(const Camera& camera, Size size) : camera(camera), size(size) {}

    Vec2 Extent() const override { return size; }

    const Raster* Prepare(float) const override {
        Raster* raster = RasterCache::Find(*this, 1);
        if (!raster) raster = RasterCache::MakeTarget(*this, 1);
        if (!raster) return nullptr;
        Painter painter(raster->pixels, raster->size);
        painter.Clear({0, 0, 0, 0});
        // `Film` would find the running effect again and never come to an end, so the plain way is
        // taken.
        camera->FilmPlain(painter);
        return raster;
    }

private:
    const Ref<const Camera> camera;
    const Size size;
};

/// Lays the texture "_BlendTex" over the surface, at the strength "_Opacity".
void DrawBlend(Painter& painter, const Material& material, const Shader::Surface& surface) {
    painter.Picture(surface.texture, surface.toWorld, surface.area, surface.color);
    if (const Texture* overlay = material.GetTexture("_BlendTex")) {
        painter.Picture(overlay, surface.toWorld, surface.area, surface.color.Faded(material.GetFloat("_Opacity")));
    }
}

const Shader kBlend{"Blend", DrawBlend};

}  // namespace

bool ImageEffect::Supported() {
    return SDL_RenderTargetSupported(Window::Renderer());
}

void ImageEffect::Film(const Camera& camera, Painter& destination) {
    const Size size = destination.TargetSize();
    // The wrapper is kept from picture to picture and replaced only when the destination's size
    // changes.
    if (!filmed || filmed->Extent() != Vec2(size)) filmed = std::make_shared<PlainPicture>(camera, size);
    OnRenderImage(*filmed, destination);
}

void ImageEffect::Blit(const Texture& source, Painter& destination, const Material* material) {
    // The destination's own pixels serve as world units, so the source needs no transform to fill
    // it.
    const Rect whole{{}, destination.TargetSize()};
    destination.Show(whole);
    if (material && material->shader) {
        material->shader->draw(destination, *material, {{}, whole, &source, material->color});
    } else {
        destination.Picture(&source, {}, whole, {});
    }
}
