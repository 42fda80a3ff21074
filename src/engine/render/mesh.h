#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/renderer.h"

/// Triangles in one colour, and other shapes that they can be blended towards.
struct Mesh {
    static constexpr std::string_view kExtensions[] = {".json"};
    /// {"vertices": [[x, y, z], ...], "triangles": [[0, 1, 2], ...], "blendShapes": [[[dx, dy, dz], ...], ...]}
    static std::shared_ptr<Mesh> Read(const ResourceFile& file);

    std::vector<Vec3> vertices;
    std::vector<std::array<int, 3>> triangles;
    /// For each shape, how far it moves the vertices at full weight. Those beyond its list stay.
    std::vector<std::vector<Vec3>> blendShapes;
};

/// Shows a mesh as seen along z, in the renderer's tint.
class MeshRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Painter& painter) const override;
    Rect LocalArea() const override;

    /// As they are shown, in the object's own space.
    virtual std::vector<Vec3> Vertices() const;

    std::shared_ptr<Mesh> mesh;
};

/// A mesh bent by its blend shapes.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static constexpr float kFullWeight = 100;

    std::vector<Vec3> Vertices() const override;

    /// 0 until it is set.
    float BlendShapeWeight(std::size_t shape) const { return shape < weights.size() ? weights[shape] : 0; }
    /// Throws when the mesh has no such shape.
    void SetBlendShapeWeight(std::size_t shape, float weight);

private:
    std::vector<float> weights;
};
