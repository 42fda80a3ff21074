#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

class Painter;
class Texture;
struct TouchEvent;

/// Immediate-mode controls for diagnostic components: call these from `OnGui`, every frame. They are drawn over
/// everything else, in the order called. Rectangles are pixels from the upper left corner, y down.
namespace Gui {

/// True in the frame in which a finger that was put down on it is lifted from it.
bool Button(Rect place, std::string label);
void Label(Rect place, std::string text, Color color = {});
void Picture(Rect place, std::shared_ptr<Texture> texture);

// For the loop.
void BeginFrame();
void Deliver(const TouchEvent& touch);
void Draw(Painter& screen);

}  // namespace Gui
