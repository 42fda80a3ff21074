/*
 * Keeps a registry of drawing routines by name and builds materials from JSON, which look their
 * shader up there. Each Shader enters itself when constructed, so it must exist before a material
 * naming it is read.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace {

auto& Shaders() {
    // Created on first use, so shaders constructed during static initialisation in other files
    // find it ready.
    static std::map<std::string_view, const Shader*> shaders;
    return shaders;
}

}  // namespace

Shader::Shader(std::string shaderName, Routine draw) : name(std::move(shaderName)), draw(draw) {
    // The key is a view into the member `name`, so the shader must outlive its entry. With a
    // duplicate name the first one stays.
    Shaders().emplace(name, this);
}

const Shader* Shader::Find(std::string_view name) {
    const auto found = Shaders().find(name);
    return found == Shaders().end() ? nullptr : found->second;
}

void ReadValue(const AssetValue& from, const Shader*& to) {
    to = Shader::Find(from.As<std::string>());
    if (!to) from.Fail("is not a known shader");
}

std::shared_ptr<Material> Material::Read(const ResourceFile& file) {
    const auto json = AssetValue::Parse(file.content);
    const AssetValue root(*json);
    root.AllowOnly({"shader", "color", "properties"});
    auto material = std::make_shared<Material>();
    material->shader = root.Get<const Shader*>("shader", nullptr);
    material->color = root.Get("color", Color{});
    if (const auto properties = root.Find("properties")) {
        for (const auto& [name, value] : properties->Members()) {
            if (value.IsText()) {
                material->SetTexture(name, value.As<std::shared_ptr<Texture>>());
            } else {
                // A lone number lands in x, where GetFloat looks: 0.5 is stored as {0.5, 0, 0, 0}.
                material->SetVector(name, value.IsNumber() ? Vec4{value.As<float>(), 0, 0, 0} : value.As<Vec4>());
            }
        }
    }
    return material;
}

Vec4 Material::GetVector(const std::string& property) const {
    const auto found = vectors.find(property);
    return found == vectors.end() ? Vec4{} : found->second;
}

const Texture* Material::GetTexture(const std::string& property) const {
    const auto found = textures.find(property);
    return found == textures.end() ? nullptr : found->second.get();
}
