#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

/// A component that knows how large its object would like to be.
class SizeSource {
public:
    virtual Vec2 PreferredSize() const = 0;

protected:
    ~SizeSource() = default;
};

/// Base of what sets rectangles. It does so late in every frame, and when asked.
class LayoutRule : public Component {
public:
    virtual void Apply() = 0;

    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }
};

/// Gives the active children one size and sets them in rows from the upper left.
class GridLayout : public LayoutRule, public SizeSource {
public:
    void Describe(Fields& fields) override;
    void Apply() override;
    Vec2 PreferredSize() const override;

    int columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    /// Left, top, right, bottom.
    Vec4 padding;
};

/// Sets the active children, at their own sizes, in one row or in one column from the top.
class ListLayout : public LayoutRule, public SizeSource {
public:
    void Describe(Fields& fields) override;
    void Apply() override;
    Vec2 PreferredSize() const override;

    bool vertical = false;
    float spacing = 0;
    /// Left, top, right, bottom.
    Vec4 padding;
};

/// Sizes its rectangle to what the text or layout on the same object would like.
class SizeFitter : public LayoutRule {
public:
    void Describe(Fields& fields) override;
    void Apply() override;

    bool horizontal = false;
    bool vertical = false;
};

/// Sizes its rectangle at a fixed proportion, to just cover its parent or to just fit inside it.
class AspectFitter : public LayoutRule {
public:
    void Describe(Fields& fields) override;
    void Apply() override;

    /// Width over height.
    float aspectRatio = 1;
    bool cover = false;
};

/// Covers its parent at a scale at which that is always 750 units high, as a level's picture is: for a layout that
/// points at things in the level.
class HeightScaler : public LayoutRule {
public:
    void Apply() override;
};
