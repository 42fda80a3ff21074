/*
 * Owns the one SDL window and its renderer, and keeps the picture's size for `Screen`. An ordinary
 * window is made in `Open`, and its size follows SDL's events, which `PumpEvents` sorts into
 * quitting, window changes and input. A headless one only notes the size; its renderer is made at
 * the first call of `Renderer`, and its size changes through `Screen::Resize` alone.
 */
#include "engine/device/window.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

#include "engine/device/screen.h"
#include "engine/device/window_input.h"
#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace {

const Size kSmallestWindow{480, 270};
constexpr int kIdleWaitMs = 250;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
Size pixelSize{1280, 720};
bool isHeadless = false;
bool minimised = false;

bool Create(const std::string& title, Size size, Uint32 flags) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // Nothing uses a depth buffer, and SDL would ask for one.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    // Vertical sync makes presenting wait for the display; a headless run has none to wait for.
    renderer = window ? SDL_CreateRenderer(window, -1, isHeadless ? 0 : SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // Undoes the half that worked, so that the caller can try another driver from a clean start.
    if (!renderer) Window::Close();
    return renderer != nullptr;
}

/// Offscreen GL draws what a player would see; SDL's own rasteriser is there wherever that is not.
void CreateHeadless() {
    for (const char* driver : {"offscreen", "dummy"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        // One pixel is enough: the size that `Screen` reports comes from `pixelSize`, not from
        // this window.
        if (Create("", {1, 1}, SDL_WINDOW_HIDDEN)) return;
    }
    throw std::runtime_error(std::string("cannot draw without a display: ") + SDL_GetError());
}

void MeasureWindow() {
    Size size;
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    // At least 1 each way, because `BeginTextEntry` divides by it.
    pixelSize = glm::max(size, 1);
}

// The size in the units of mouse events. On a dense display it is smaller than the picture, say
// 1280 points for 2560 pixels.
Size WindowPoints() {
    Size points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    return glm::max(points, 1);
}

void Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: MeasureWindow(); break;
        // Releases that happen outside the window may never arrive, and a finger would stay down.
        case SDL_WINDOWEVENT_FOCUS_LOST: WindowInput::ReleaseAll(); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: minimised = false; break;
        default: break;
    }
}

}  // namespace

void Window::Open(const std::string& title, Size size, bool headless) {
    pixelSize = size;
    isHeadless = headless;
    minimised = false;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (headless) {
        // Headless, `PumpEvents` reads nothing, so a signal that SDL turned into a quit event
        // would go unnoticed. Without SDL's handlers, SIGINT and SIGTERM keep their usual effect.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        return;
    }

    // Otherwise SDL would report each touch a second time as a mouse event, and one finger would
    // count as two.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Wayland cannot be there then, and its library would say so on standard error.
    if (!std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
    if (!Create(title, size, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Left to itself SDL falls back to drawing where nobody can see it.
    if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !std::getenv("SDL_VIDEODRIVER")) {
        Close();
        throw std::runtime_error("cannot open a window: there is no display");
    }
    SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
    // SDL can start with text input on, and while it is on the F key does not act as the second
    // finger.
    SDL_StopTextInput();
    MeasureWindow();
}

void Window::Close() {
    // The renderer goes before the window it draws into. Both pointers become null, so closing
    // twice does no harm.
    if (renderer) SDL_DestroyRenderer(std::exchange(renderer, nullptr));
    if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const Bitmap& icon) {
    // The surface borrows the bitmap's pixels, four bytes each, and SDL only reads them here. The
    // window keeps its own copy of the icon, so the surface can go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bytes.data()), icon.size.x,
                                                              icon.size.y, 32, icon.size.x * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Renderer* Window::Renderer() {
    if (!renderer) CreateHeadless();
    return renderer;
}

void Window::Present() {
    SDL_RenderPresent(renderer);
}

void Window::PumpEvents(bool wait) {
    if (isHeadless) return;
    // With a null event SDL leaves what arrived in the queue, for the loop below to read. The time
    // limit lets the caller look around even when nothing happens.
    if (wait) SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {  // Also what SDL makes of SIGTERM and SIGINT.
            Engine::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            Handle(event.window);
        } else {
            WindowInput::Handle(event, WindowPoints());
        }
    }
}

bool Window::Minimised() {
    return minimised;
}

Size Screen::PixelSize() {
    return pixelSize;
}

void Screen::Resize(Size size) {
    if (isHeadless) {
        pixelSize = glm::max(size, 1);
    } else {
        // `pixelSize` follows later, when SDL reports the size that the window really got.
        SDL_SetWindowSize(window, size.x, size.y);
    }
}

void Screen::BeginTextEntry(Rect caret) {
    if (isHeadless) return;
    const Vec2 scale = Vec2(WindowPoints()) / Vec2(pixelSize);
    // SDL wants points from the upper left. With 2560 x 1440 pixels on 1280 x 720 points the scale
    // is 0.5, and a caret whose top is at 400 lies (1440 - 400) * 0.5 = 520 points down.
    const Size corner = Vec2{caret.min.x, float(pixelSize.y) - caret.max.y} * scale;
    const Size size = caret.Size() * scale;
    SDL_Rect place{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Screen::EndTextEntry() {
    if (!isHeadless) SDL_StopTextInput();
}
