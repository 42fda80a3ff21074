/*
 * Draws the UI in two passes. The first walks each canvas's tree and records every visible
 * renderer with the view, tint and clip that the looks above it produced; the second replays these
 * strokes. Having the whole list before drawing lets DrawAll skip what a full-screen image would
 * cover, including the scene behind. The static conversions tie screen pixels to the canvas units
 * used throughout.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<Canvas> kCanvasType{"Canvas"};
const ComponentType<Mask> kMaskType{"Mask"};
const ComponentType<UiGroup> kGroupType{"UiGroup"};

/// A renderer, and the state in which the painter must draw it.
struct Stroke {
    void Prepare(Painter& painter) const {
        painter.view = view;
        painter.tint = tint;
        if (painter.Clip() != clip) painter.SetClip(clip);
    }

    const Renderer* renderer;
    Affine view;
    Color tint;
    std::optional<Rect> clip;
};

Stroke StrokeOf(const Renderer* renderer, const Painter& painter) {
    return {renderer, painter.view, painter.tint, painter.Clip()};
}

bool HidesAll(const Stroke& stroke, Painter& painter) {
    const auto* image = dynamic_cast<const Image*>(stroke.renderer);
    // A clipped image is never counted as hiding everything, whatever it covers, so the worst
    // outcome is some needless drawing.
    if (!image || stroke.clip) return false;
    stroke.Prepare(painter);
    bool hides = false;
    Guarded([&] { hides = image->HidesAll(painter); });
    return hides;
}

// Appends strokes in drawing order, parents before children. The painter serves as the running
// state: looks change it on the way down, and it is put back before returning so that siblings
// start from the same state.
void Collect(const SceneObject& object, Painter& painter, std::vector<Stroke>& strokes) {
    const Stroke outer = StrokeOf(nullptr, painter);

    // All looks are applied before any renderer is recorded, so the order of components does not
    // matter: a Button added after an Image still tints it.
    for (const auto& component : object.Components()) {
        const auto* look = dynamic_cast<const UiLook*>(component.get());
        if (look && component->Running()) look->Apply(painter);
    }
    for (const auto& component : object.Components()) {
        const auto* renderer = dynamic_cast<const Renderer*>(component.get());
        if (!renderer || !renderer->Running() || object.layer != Layer::UI) continue;
        // Uses the clip handed down from above; a Mask on this same object does not count for this
        // test.
        if (outer.clip && renderer->WorldBounds().Intersection(*outer.clip).Empty()) continue;
        strokes.push_back(StrokeOf(renderer, painter));
    }
    // Once the alpha is 0, as under a UiGroup with opacity 0, nothing below could show and the
    // whole subtree is skipped.
    for (int i = 0; i < object.ChildCount() && painter.tint.a > 0; ++i) {
        const SceneObject& child = object.Child(i);
        // A nested canvas is left out because DrawAll reaches it through All(), at its own place
        // in the order.
        if (child.ActiveSelf() && !child.Get<Canvas>()) Collect(child, painter, strokes);
    }
    outer.Prepare(painter);
}

}  // namespace

float Canvas::PixelsPerUnit() {
    const Vec2 scale = Vec2(Screen::PixelSize()) / kDesignSize;
    // The smaller factor keeps the whole design size visible. A window of 2000 by 750 gives 1, not
    // 1.499, and so an area 2000 units wide and 750 high.
    return std::min(scale.x, scale.y);
}

Rect Canvas::ScreenArea() {
    return Rect::Around({}, Vec2(Screen::PixelSize()) / PixelsPerUnit());
}

Vec2 Canvas::ScreenToWorld(Vec2 point) {
    return ScreenArea().min + point / PixelsPerUnit();
}

Vec2 Canvas::WorldToScreen(Vec2 point) {
    return (point - ScreenArea().min) * PixelsPerUnit();
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> canvases = Scene::AllRunning<Canvas>();
    // Stable, so canvases of equal order keep the sequence in which the scene lists them.
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    return canvases;
}

void Canvas::DrawAll(Painter& screen, void (*drawBehind)(Painter&)) {
    screen.Show(ScreenArea());
    const Stroke plain = StrokeOf(nullptr, screen);
    std::vector<Stroke> strokes;
    for (const Canvas* canvas : All()) Collect(canvas->Owner(), screen, strokes);

    // Searches from the topmost stroke down, so the first match is the one that hides the most.
    const auto hiding =
        std::find_if(strokes.rbegin(), strokes.rend(), [&](const Stroke& stroke) { return HidesAll(stroke, screen); });
    if (hiding == strokes.rend()) {
        // The search above leaves the painter in the state of the last image it tested, so the
        // plain state must return before the background is drawn.
        plain.Prepare(screen);
        drawBehind(screen);
    } else {
        // `hiding.base()` points one past the match, hence the step back. If stroke 2 of 0 to 4
        // hides all, 0 and 1 are dropped and 2 stays.
        strokes.erase(strokes.begin(), std::prev(hiding.base()));
    }
    for (const Stroke& stroke : strokes) {
        stroke.Prepare(screen);
        Guarded([&] { stroke.renderer->Draw(screen); });
    }
    plain.Prepare(screen);
}

void Canvas::Describe(Fields& fields) {
    fields("order", order);
}

void Canvas::OnFrame() {
    // Repeated each frame so that the rectangle follows a change of window size.
    Owner().GetOrAdd<UiRect>().SetSize(ScreenArea().Size());
}

void Mask::Apply(Painter& painter) const {
    painter.NarrowClip(Owner().Require<UiRect>().WorldArea());
}

void UiGroup::Describe(Fields& fields) {
    fields("opacity", opacity);
}

void UiGroup::Apply(Painter& painter) const {
    // Multiplies, so nested groups combine: 0.5 inside 0.5 draws at 0.25.
    painter.tint.a *= opacity;
}
