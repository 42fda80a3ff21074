#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/math.h"

class AssetValue;
class Painter;
class Texture;
struct Material;

/// A named drawing routine. One is defined at namespace scope, in a file of its own.
class Shader {
public:
    /// What the renderer would have drawn without it.
    struct Surface {
        Affine toWorld;
        Rect area;
        const Texture* texture;
        Color color;
    };
    using Routine = void (*)(Painter&, const Material&, const Surface&);

    Shader(std::string name, Routine draw);
    Shader(const Shader&) = delete;

    /// Null for an unknown name.
    static const Shader* Find(std::string_view name);

    const std::string name;
    const Routine draw;
};

void ReadValue(const AssetValue& from, const Shader*& to);

/// A tint and, optionally, a shader with its properties. A property that was never set reads as zero.
struct Material {
    static constexpr std::string_view kExtensions[] = {".json"};
    /// {"shader": "Spotlight", "color": "#ffffff", "properties": {"_Slider": 0}}, each member optional.
    static std::shared_ptr<Material> Read(const ResourceFile& file);

    float GetFloat(const std::string& property) const { return GetVector(property).x; }
    Vec4 GetVector(const std::string& property) const;
    const Texture* GetTexture(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { SetVector(property, {value, 0, 0, 0}); }
    void SetVector(const std::string& property, Vec4 value) { vectors[property] = value; }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
        textures[property] = std::move(value);
    }

    const Shader* shader = nullptr;
    Color color;

private:
    std::map<std::string, Vec4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};
