#pragma once

#include "engine/core/math.h"

union SDL_Event;

/// Turns a window's events into fingers and keys. The left mouse button is one finger; the right button or the F
/// key is a second one, put down at the lower right, where the hook button is.
namespace WindowInput {

/// `windowPoints` is the window's size in the units of its mouse events.
void Handle(const SDL_Event& event, Size windowPoints);
/// Lifts the mouse's fingers, whose release the window will not see once it has lost the focus.
void ReleaseAll();

}  // namespace WindowInput
