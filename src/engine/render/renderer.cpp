/*
 * Holds what renderers share: described fields, sorting layers by name, and a tint that combines
 * colour and material.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/scene/fields.h"

namespace {

// A name's position is cast straight to SortingLayer, so this order must match the enumerators.
constexpr std::string_view kLayerNames[] = {"Backdrop", "Back", "Default", "Walls", "Actors", "Effects", "Front"};

}  // namespace

void ReadValue(const AssetValue& from, SortingLayer& to) {
    to = SortingLayer(from.Choice(kLayerNames));
}

SortingLayer SortingLayerNamed(std::string_view name) {
    const auto found = std::ranges::find(kLayerNames, name);
    return found == std::end(kLayerNames) ? SortingLayer::Default : SortingLayer(found - kLayerNames);
}

void Renderer::Describe(Fields& fields) {
    fields("color", color)("sortingLayer", sortingLayer)("order", order)("material", material);
}

Material& Renderer::OwnMaterial() {
    // A count of zero means no material and more than one means shared; either way a private one
    // is made, so changes do not reach other holders.
    if (material.use_count() != 1) material = std::make_shared<Material>(material ? *material : Material{});
    return *material;
}

Affine Renderer::ToWorld() const {
    return Affine::Flatten(Owner().WorldMatrix());
}

Color Renderer::Tint() const {
    return material ? color * material->color : color;
}
