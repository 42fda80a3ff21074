#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class AssetValue;
class Painter;
struct Material;

/// Back to front.
enum class SortingLayer { Backdrop, Back, Default, Walls, Actors, Effects, Front };

void ReadValue(const AssetValue& from, SortingLayer& to);
/// `Default` for an unknown name.
SortingLayer SortingLayerNamed(std::string_view name);

/// Base of everything that is seen. On the UI layer its canvas draws it; on any other, the cameras that see it.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;

    /// Must change nothing that the game can notice.
    virtual void Draw(Painter& painter) const = 0;
    /// What it covers in its object's space.
    virtual Rect LocalArea() const = 0;
    Rect WorldBounds() const { return ToWorld()(LocalArea()); }

    /// The material, first made this renderer's own so that a change to it shows nowhere else.
    Material& OwnMaterial();

    Color color;
    SortingLayer sortingLayer = SortingLayer::Default;
    int order = 0;
    std::shared_ptr<Material> material;

protected:
    Affine ToWorld() const;
    /// The colour times the material's.
    Color Tint() const;
};
