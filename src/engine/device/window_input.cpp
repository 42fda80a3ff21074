/*
 * Translates SDL events into reports to `Input`, with positions turned from shares of the window
 * into pixels from the lower left. The mouse and the second finger have fixed negative ids beside
 * the real fingers. Two flags remember what holds the second finger down, and the last mouse
 * position is kept for `ReleaseAll`. Events may be reported for a finger that is not down, because
 * `Input::BeginFrame` drops them.
 */
#include "engine/device/window_input.h"

#include <optional>
#include <utility>

#include <SDL.h>

#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace {

using Phase = TouchEvent::Phase;

// Real fingers count up from 0.
constexpr int kMouseFinger = -1;
constexpr int kSecondFinger = -2;

/// From the lower right corner, as a share of the screen's height.
const Vec2 kSecondFingerInset{0.064f, 0.064f};

Vec2 mousePosition;
bool rightButtonHeld = false;
bool keyHeld = false;

// Shares run from 0 to 1 with y downwards. On 1280 x 720, (0.25, 0.25) becomes (320, 540).
Vec2 ToPixels(Vec2 shareFromUpperLeft) {
    return Vec2{shareFromUpperLeft.x, 1 - shareFromUpperLeft.y} * Vec2(Screen::PixelSize());
}

void ReportSecondFinger(Phase phase) {
    const Vec2 inset = kSecondFingerInset * float(Screen::Height());
    // Both insets scale with the height: on 1280 x 720 they are about 46 pixels, which puts the
    // finger near (1234, 46).
    Input::Report({phase, {kSecondFinger, {float(Screen::Width()) - inset.x, inset.y}}});
}

// `holder` is one of the two flags, so the old state must be read before it is set. Only a change
// of the pair as a whole is reported: pressing and releasing F while the right button is down does
// nothing.
void HoldSecondFinger(bool& holder, bool held) {
    const bool wasDown = rightButtonHeld || keyHeld;
    holder = held;
    if (wasDown != (rightButtonHeld || keyHeld)) ReportSecondFinger(wasDown ? Phase::ended : Phase::began);
}

void ReportMouse(Phase phase, Vec2 share) {
    mousePosition = ToPixels(share);
    Input::Report({phase, {kMouseFinger, mousePosition}});
}

void ReportFinger(Phase phase, const SDL_TouchFingerEvent& event) {
    // A touchpad reports fingers too, but they are not on the picture.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // The mask keeps 24 bits of SDL's 64-bit id, so the number fits an `int` and never turns
    // negative, where the mouse's ids are.
    Input::Report({phase, {int(event.fingerId & 0xffffff), ToPixels({event.x, event.y})}});
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::escape;
        case SDLK_SPACE: return Key::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_DELETE: return Key::del;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_HOME: return Key::home;
        case SDLK_END: return Key::end;
        default: return std::nullopt;
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    // While text is being entered F is a letter and puts no finger down, yet its release still
    // lifts one that was put down before.
    if (event.keysym.sym == SDLK_f) HoldSecondFinger(keyHeld, down && !SDL_IsTextInputActive());
    const auto key = KeyOf(event.keysym.sym);
    if (key && down) Input::ReportKey(*key, event.repeat);
    if (key && !down) Input::ReportKeyRelease(*key);
}

void HandleButton(const SDL_MouseButtonEvent& event, Vec2 windowPoints) {
    const bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_RIGHT) HoldSecondFinger(rightButtonHeld, down);
    if (event.button == SDL_BUTTON_LEFT) {
        // The event holds whole numbers; as a `Vec2` they divide into fractions.
        ReportMouse(down ? Phase::began : Phase::ended, Vec2(event.x, event.y) / windowPoints);
    }
}

}  // namespace

void WindowInput::Handle(const SDL_Event& event, Size windowPoints) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleButton(event.button, windowPoints); break;
        case SDL_MOUSEMOTION:
            // Sent with or without a button, which also keeps `mousePosition` current.
            ReportMouse(Phase::moved, Vec2(event.motion.x, event.motion.y) / Vec2(windowPoints));
            break;
        case SDL_FINGERDOWN: ReportFinger(Phase::began, event.tfinger); break;
        case SDL_FINGERMOTION: ReportFinger(Phase::moved, event.tfinger); break;
        case SDL_FINGERUP: ReportFinger(Phase::ended, event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: Input::ReportText(event.text.text); break;
        case SDL_TEXTEDITING: Input::ReportComposition(event.edit.text); break;
        default: break;
    }
}

void WindowInput::ReleaseAll() {
    Input::Report({Phase::cancelled, {kMouseFinger, mousePosition}});
    ReportSecondFinger(Phase::cancelled);
    // Cleared directly, since `HoldSecondFinger` would add an `ended` to the `cancelled`. A
    // release that still arrives then finds nothing held and reports nothing.
    rightButtonHeld = false;
    keyHeld = false;
}
