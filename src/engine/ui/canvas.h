#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class Painter;

/// The root of a layout. It covers the screen and draws its descendants on the UI layer in hierarchy order, over
/// whatever the cameras show. All canvases share one space: world space, with the origin in the middle of the screen.
class Canvas : public Component {
public:
    /// What is always on screen. A wider window shows more at the sides, a squarer one more above and below.
    static inline const Vec2 kDesignSize{1334, 750};

    static float PixelsPerUnit();
    static Rect ScreenArea();
    /// Screen points are pixels from the lower left corner.
    static Vec2 ScreenToWorld(Vec2 point);
    static Vec2 WorldToScreen(Vec2 point);

    /// The running canvases, back to front.
    static std::vector<Canvas*> All();
    /// Draws what lies behind them and then the canvases, but nothing that an opaque image over the whole screen hides.
    static void DrawAll(Painter& screen, void (*drawBehind)(Painter&));

    void Describe(Fields& fields) override;
    void OnWake() override { OnFrame(); }
    void OnFrame() override;

    int order = 0;
};

/// A component that changes how its object and all below it are drawn on a canvas.
class UiLook {
public:
    /// The canvas restores the painter's view, tint and clip afterwards.
    virtual void Apply(Painter& painter) const = 0;

protected:
    ~UiLook() = default;
};

/// Shows, and lets fingers reach, only what lies inside its object's rectangle.
class Mask : public Component, public UiLook {
public:
    void Apply(Painter& painter) const override;
};

/// Fades its object and all below it as one.
class UiGroup : public Component, public UiLook {
public:
    void Describe(Fields& fields) override;
    void Apply(Painter& painter) const override;

    float opacity = 1;
};
