/*
 * Reads triangle meshes from JSON and draws them in a single tint, with optional blend shapes.
 * Drawing and measuring both go through the virtual Vertices, so a bent mesh is drawn and bounded
 * by the same positions. Reading checks the indices and shape sizes that the renderers later use
 * unchecked.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<MeshRenderer> kType{"MeshRenderer"};
const ComponentType<SkinnedMeshRenderer> kSkinnedType{"SkinnedMeshRenderer"};

}  // namespace

std::shared_ptr<Mesh> Mesh::Read(const ResourceFile& file) {
    const auto json = AssetValue::Parse(file.content);
    const AssetValue root(*json);
    root.AllowOnly({"vertices", "triangles", "blendShapes"});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = root["vertices"].As<std::vector<Vec3>>();
    // Needs the vertices read first: with four of them, indices 0 to 3 pass and 4 fails.
    const auto isVertex = [&](int index) { return index >= 0 && index < std::ssize(mesh->vertices); };
    for (const AssetValue& triangle : root["triangles"].Items()) {
        const auto corners = triangle.As<std::vector<int>>();
        if (corners.size() != 3 || !std::ranges::all_of(corners, isVertex)) triangle.Fail("is not three vertices");
        mesh->triangles.push_back({corners[0], corners[1], corners[2]});
    }
    if (const auto shapes = root.Find("blendShapes")) {
        for (const AssetValue& shape : shapes->Items()) {
            mesh->blendShapes.push_back(shape.As<std::vector<Vec3>>());
            // A shorter list is fine, but a longer one would make SkinnedMeshRenderer::Vertices
            // write past the end of its copy.
            if (mesh->blendShapes.back().size() > mesh->vertices.size()) shape.Fail("moves too many vertices");
        }
    }
    return mesh;
}

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("mesh", mesh);
}

void MeshRenderer::Draw(Painter& painter) const {
    if (!mesh) return;
    const std::vector<Vec3> vertices = Vertices();
    const auto corner = [&](int index) { return Painter::Corner{Owner().TransformPoint(vertices[index]), {}, Tint()}; };
    // Ends a batch begun with another raster, so that the triangles are filled with plain colour.
    painter.Bind(static_cast<const Raster*>(nullptr));
    for (const auto& [a, b, c] : mesh->triangles) painter.Polygon({}, std::array{corner(a), corner(b), corner(c)});
}

Rect MeshRenderer::LocalArea() const {
    const std::vector<Vec3> vertices = Vertices();
    if (vertices.empty()) return {};
    Rect area{vertices.front(), vertices.front()};
    for (const Vec3& vertex : vertices) area = area.Union({vertex, vertex});
    return area;
}

std::vector<Vec3> MeshRenderer::Vertices() const {
    return mesh ? mesh->vertices : std::vector<Vec3>{};
}

// Works on a copy, so the shared mesh keeps its resting shape. Shapes add up, and weights are not
// clamped: at 50 an offset of 2 moves a vertex by 1, at 150 by 3.
std::vector<Vec3> SkinnedMeshRenderer::Vertices() const {
    std::vector<Vec3> vertices = MeshRenderer::Vertices();
    for (std::size_t shape = 0; mesh && shape < mesh->blendShapes.size(); ++shape) {
        const std::vector<Vec3>& offsets = mesh->blendShapes[shape];
        const float share = BlendShapeWeight(shape) / kFullWeight;
        for (std::size_t i = 0; i < offsets.size(); ++i) vertices[i] += offsets[i] * share;
    }
    return vertices;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(std::size_t shape, float weight) {
    // Fits the weights to the present mesh, keeping earlier ones and filling new places with 0.
    // Without a mesh the list is empty, so any index throws.
    weights.resize(mesh ? mesh->blendShapes.size() : 0);
    if (shape >= weights.size()) throw std::out_of_range(Owner().name + " has no blend shape " + std::to_string(shape));
    weights[shape] = weight;
}
