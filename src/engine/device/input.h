#pragma once

#include <span>
#include <string>

#include "engine/core/math.h"

enum class Key { escape, space, enter, backspace, del, left, right, up, down, home, end };

enum class InputAxis { Horizontal, Vertical };

/// A finger on the screen. Positions are pixels from the lower left corner.
struct Touch {
    int finger = 0;
    Vec2 position;
};

/// One thing that a finger did.
struct TouchEvent {
    enum class Phase { began, moved, ended, cancelled };

    Phase phase = Phase::began;
    Touch touch;
};

/// What the player does, frame by frame.
namespace Input {

/// The fingers that are down, oldest first.
std::span<const Touch> Touches();
/// Where the oldest finger is, or where the last one was.
Vec2 PointerPosition();
/// Whether the key went down for this frame.
bool KeyDown(Key key);
/// As `KeyDown`, and also when a held key repeats.
bool KeyTyped(Key key);
/// -1, 0 or 1, from the arrow keys that are held; right and up are positive.
float Axis(InputAxis axis);
/// The text that was entered for this frame, and the text that an input method is still composing.
const std::string& TypedText();
const std::string& Composition();

// The window and the tests report here; the game sees it at its next frame.
void Report(const TouchEvent& event);
void ReportKey(Key key, bool repeat = false);
void ReportKeyRelease(Key key);
void ReportText(std::string_view text);
void ReportComposition(std::string text);

/// For the loop: takes over what has been reported and hands each touch event on, in order.
void BeginFrame(void (*deliver)(const TouchEvent&));

}  // namespace Input
