#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace {

const ComponentType<Canvas> kCanvasType{"Canvas"};
const ComponentType<Mask> kMaskType{"Mask"};
const ComponentType<UiGroup> kGroupType{"UiGroup"};

void DrawTree(const SceneObject& object, Painter& painter) {
    const Affine view = painter.view;
    const Color tint = painter.tint;
    const std::optional<Rect> clip = painter.Clip();

    for (const auto& component : object.Components()) {
        const auto* look = dynamic_cast<const UiLook*>(component.get());
        if (look && component->Running()) look->Apply(painter);
    }
    for (const auto& component : object.Components()) {
        const auto* renderer = dynamic_cast<const Renderer*>(component.get());
        if (!renderer || !renderer->Running() || object.layer != Layer::UI) continue;
        if (clip && renderer->WorldBounds().Intersection(*clip).Empty()) continue;
        Guarded([&] { renderer->Draw(painter); });
    }
    for (int i = 0; i < object.ChildCount() && painter.tint.a > 0; ++i) {
        const SceneObject& child = object.Child(i);
        if (child.ActiveSelf() && !child.Get<Canvas>()) DrawTree(child, painter);
    }

    painter.view = view;
    painter.tint = tint;
    if (painter.Clip() != clip) painter.SetClip(clip);
}

}  // namespace

float Canvas::PixelsPerUnit() {
    const Vec2 scale = Vec2(Screen::PixelSize()) / kDesignSize;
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
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    return canvases;
}

void Canvas::DrawAll(Painter& screen) {
    screen.Show(ScreenArea());
    for (const Canvas* canvas : All()) DrawTree(canvas->Owner(), screen);
}

void Canvas::Describe(Fields& fields) {
    fields("order", order);
}

void Canvas::OnFrame() {
    Owner().GetOrAdd<UiRect>().SetSize(ScreenArea().Size());
}

void Mask::Apply(Painter& painter) const {
    painter.NarrowClip(Owner().Require<UiRect>().WorldArea());
}

void UiGroup::Describe(Fields& fields) {
    fields("opacity", opacity);
}

void UiGroup::Apply(Painter& painter) const {
    painter.tint.a *= opacity;
}
