#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class AssetValue;
class UiRect;

/// Lets a finger drag its content within the content's parent. A subclass that overrides a step calls this one too.
class ScrollView : public Component, public DragHandler {
public:
    enum class Movement {
        unrestricted,
        elastic,  ///< Content pulled away from an edge resists, and springs back when let go.
    };

    void Describe(Fields& fields) override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    /// The content moves as far as the finger has since its press.
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// Leaves an axis that does not scroll alone.
    void SetContentAnchoredPosition(Vec2 position);

    Ref<UiRect> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::elastic;
    /// Whether the content coasts on after a release.
    bool inertia = true;

private:
    /// The move that brings the content, were it at `position`, back to where it may rest.
    Vec2 WayBack(Vec2 position) const;

    bool dragging = false;
    int finger = 0;
    Vec2 dragStart;
    Vec2 lastPosition;
    Vec2 velocity;
};

void ReadValue(const AssetValue& from, ScrollView::Movement& to);
