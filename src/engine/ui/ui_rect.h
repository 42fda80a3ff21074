#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class AssetValue;

/// A part of a parent's rectangle, as shares of its size. In an asset: a side or corner by name, "fill", or
/// [minX, minY, maxX, maxY].
struct Anchor {
    Vec2 min{0.5f}, max{0.5f};
};

void ReadValue(const AssetValue& from, Anchor& to);

/// The rectangle of a layout's element. The object's local position is where its pivot is; when the parent's
/// rectangle changes, the element keeps its offset from its anchor.
class UiRect : public Component {
public:
    void Describe(Fields& fields) override;
    void OnWake() override { Refresh(); }
    void OnParentChanged() override;

    /// In the object's own space.
    const Rect& Area() const { return area; }
    Rect WorldArea() const;
    /// The parent's area in the parent's space; empty when it has none.
    Rect ParentArea() const;

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the anchor's span: for an anchor that is one point, the size itself.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    void SetSize(Vec2 size) { SetSizeDelta(size - ParentArea().Size() * (anchor.max - anchor.min)); }
    /// How far the lower left and the upper right corner lie from the anchor's. Zeros fill the anchor exactly.
    void SetOffsets(Vec2 lowerLeft, Vec2 upperRight);
    void SetAnchor(Anchor newAnchor);

private:
    void Refresh();

    Anchor anchor;
    Vec2 pivot{0.5f};
    Vec2 sizeDelta;
    Vec2 anchorPoint;  // In the parent's space, as of the last refresh.
    Rect area;
    // An asset's placement, until it has been applied.
    std::optional<Vec2> at;
    std::optional<Vec4> inset;
};
