/*
 * Collects the meshes' materials with their shader names, then binds to each material the shader
 * that a lookup by that name returns.
 */
#include "gameplay/effects/fix_shader.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<FixShader> kType{"FixShader"};

}  // namespace

void FixShader::OnFirstFrame() {
    std::vector<MeshRenderer*> meshes = Owner().GetAllInChildren<MeshRenderer>();
    const auto isPlain = [](MeshRenderer* mesh) { return !dynamic_cast<SkinnedMeshRenderer*>(mesh); };
    std::stable_partition(meshes.begin(), meshes.end(), isPlain);
    for (MeshRenderer* mesh : meshes) {
        if (!mesh->material) continue;
        const Shader* shader = mesh->OwnMaterial().shader;
        thisMaterial.push_back(mesh->material);
        // A material without a shader still gets an entry, because the loop below pairs the two
        // lists by index.
        shaders.push_back(shader ? shader->name : "");
    }
    for (std::size_t i = 0; i < thisMaterial.size(); ++i) thisMaterial[i]->shader = Shader::Find(shaders[i]);
}
