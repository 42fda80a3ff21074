/*
 * Collects lines in world space during a frame and draws them over the main camera's picture, so
 * `BeginFrame` has to come before the frame's first `DrawLine`, and `Draw` after its last.
 */
#include "engine/render/debug_view.h"

#include <csignal>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/painter.h"

namespace {

constexpr float kLinePixels = 2;

struct Line {
    Vec3 from, to;
    Color color;
};

std::vector<Line> lines;

}  // namespace

void DebugView::DrawLine(Vec3 from, Vec3 to, Color color) {
    lines.push_back({from, to, color});
}

void DebugView::Break() {
    // A debugger stops at a signal even when the program ignores it.
    const auto handler = std::signal(SIGTRAP, SIG_IGN);
    // With the default handler the signal stays ignored while it is raised, as it would otherwise
    // end the program.
    if (handler != SIG_DFL) std::signal(SIGTRAP, handler);
    std::raise(SIGTRAP);
    std::signal(SIGTRAP, handler);
}

void DebugView::BeginFrame() {
    lines.clear();
}

void DebugView::Draw(Painter& screen) {
    const Camera* camera = lines.empty() ? nullptr : Camera::Main();
    if (!camera) return;
    screen.Show({{}, screen.TargetSize()});
    for (const Line& line : lines) {
        const Vec2 from = camera->WorldToScreen(line.from);
        const Vec2 along = Vec2(camera->WorldToScreen(line.to)) - from;
        // A line from (10, 10) to (110, 10) has `across` = (0, 2); the rectangle's half unit to
        // each side then covers y from 9 to 11.
        const Vec2 across = Normalized(Vec2{-along.y, along.x}) * kLinePixels;
        screen.Picture(nullptr, {along, across, from}, {{0, -0.5f}, {1, 0.5f}}, line.color);
    }
}
