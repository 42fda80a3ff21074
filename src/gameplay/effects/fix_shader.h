#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

struct Material;

/// At its first frame, binds the material of each active mesh on or below its object to the shader of the same name.
class FixShader : public Component {
public:
    void OnFirstFrame() override;

    /// What it found: the plain meshes' materials, then the skinned ones', and the name of each one's shader.
    std::vector<std::shared_ptr<Material>> thisMaterial;
    std::vector<std::string> shaders;
};
