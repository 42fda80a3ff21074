#pragma once

#include "engine/core/math.h"

class Painter;

/// Aids for whoever is looking for a fault.
namespace DebugView {

/// A line in the main camera's world, over the picture of this frame only.
void DrawLine(Vec3 from, Vec3 to, Color color);
/// Pauses the program in the debugger. Without one, it goes on.
void Break();

// For the loop.
void BeginFrame();
void Draw(Painter& screen);

}  // namespace DebugView
