#pragma once

#include <optional>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"

/// Blends a texture over its camera's picture, with a shader such as "Blend".
class RenderImage : public ImageEffect {
public:
    void Describe(Fields& fields) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { curMaterial.reset(); }

    /// Built from `curShader` on first use.
    Material& material();

    /// Without one the picture stays as it is.
    const Shader* curShader = nullptr;
    std::shared_ptr<Texture> blendTexture;
    float blendOpacity = 1;

private:
    void OnRenderImage(const Texture& source, Painter& destination) override;

    std::optional<Material> curMaterial;
};
