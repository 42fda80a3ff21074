#pragma once

#include <string>

#include "engine/core/math.h"

struct Bitmap;
struct SDL_Renderer;

/// The engine's side of the window. The game sees `Screen` and `Input`.
namespace Window {

/// Throws when there is no display. A headless window needs none, and costs nothing until it is drawn into.
void Open(const std::string& title, Size size, bool headless);
void Close();
void SetIcon(const Bitmap& icon);

SDL_Renderer* Renderer();
void Present();

/// Passes on what the player and the system did. With `wait`, sleeps until there is something.
void PumpEvents(bool wait);
bool Minimised();

}  // namespace Window
