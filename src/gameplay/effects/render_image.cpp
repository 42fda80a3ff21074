/*
 * Draws the camera's picture through a material that mixes in blendTexture, or passes it on
 * unchanged when there is no shader.
 */
#include "gameplay/effects/render_image.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<RenderImage> kType{"RenderImage"};

}  // namespace

void RenderImage::Describe(Fields& fields) {
    fields("curShader", curShader)("blendTexture", blendTexture)("blendOpacity", blendOpacity);
}

void RenderImage::OnFirstFrame() {
    // Having no shader is allowed here; one that has no `draw` switches the effect off.
    if (!Supported() || (curShader && !curShader->draw)) SetEnabled(false);
}

void RenderImage::OnFrame() {
    blendOpacity = std::clamp(blendOpacity, 0.0f, 1.0f);
}

Material& RenderImage::material() {
    // The shader is taken only when the material is built, so a changed curShader takes effect
    // after OnDisable has dropped the old material.
    if (!curMaterial) curMaterial.emplace().shader = curShader;
    return *curMaterial;
}

void RenderImage::OnRenderImage(const Texture& source, Painter& destination) {
    if (!curShader) return Blit(source, destination);
    material().SetTexture("_BlendTex", blendTexture);
    material().SetFloat("_Opacity", blendOpacity);
    Blit(source, destination, &material());
}
