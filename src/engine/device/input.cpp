/*
 * Collects reports between frames and swaps keys and text in at `BeginFrame`, so those stay the
 * same for a whole frame whatever arrives meanwhile. Touches wait in a queue and change the list
 * of fingers one by one as they are delivered. The composition passes through neither and changes
 * as soon as it is reported.
 */
#include "engine/device/input.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {

struct Keyboard {
    unsigned down = 0;
    unsigned typed = 0;
    unsigned held = 0;
    std::string text;
};

std::deque<TouchEvent> reportedTouches;
Keyboard reportedKeys;
Keyboard keys;
std::string composition;
std::vector<Touch> touches;
Vec2 lastPointer;

unsigned Bit(Key key) {
    return 1u << int(key);
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return touches;
}

Vec2 Input::PointerPosition() {
    return touches.empty() ? lastPointer : touches.front().position;
}

bool Input::KeyDown(Key key) {
    return keys.down & Bit(key);
}

bool Input::KeyTyped(Key key) {
    return keys.typed & Bit(key);
}

float Input::Axis(InputAxis axis) {
    const auto held = [](Key key) { return keys.held & Bit(key) ? 1.f : 0.f; };
    // Opposite keys held together cancel out: 1 - 1 gives 0.
    return axis == InputAxis::Horizontal ? held(Key::right) - held(Key::left) : held(Key::up) - held(Key::down);
}

const std::string& Input::TypedText() {
    return keys.text;
}

const std::string& Input::Composition() {
    return composition;
}

void Input::Report(const TouchEvent& event) {
    reportedTouches.push_back(event);
}

void Input::ReportKey(Key key, bool repeat) {
    if (!repeat) reportedKeys.down |= Bit(key);
    reportedKeys.typed |= Bit(key);
    reportedKeys.held |= Bit(key);
}

void Input::ReportKeyRelease(Key key) {
    // Leaves `down` alone, so a key pressed and released between two frames still shows as down in
    // the next one.
    reportedKeys.held &= ~Bit(key);
}

void Input::ReportText(std::string_view text) {
    reportedKeys.text += text;
    composition.clear();
}

void Input::ReportComposition(std::string text) {
    composition = std::move(text);
}

void Input::BeginFrame(void (*deliver)(const TouchEvent&)) {
    using Phase = TouchEvent::Phase;
    // Only `held` carries over, since a key stays held until its release; presses and text start
    // empty for the next frame.
    keys = std::exchange(reportedKeys, {.held = reportedKeys.held});
    while (!reportedTouches.empty()) {
        const TouchEvent event = reportedTouches.front();
        reportedTouches.pop_front();
        const auto known = std::ranges::find(touches, event.touch.finger, &Touch::finger);
        // Drops a second `began` of a finger that is down, and whatever else comes from one that
        // is not, such as mouse motion with no button pressed.
        if ((known == touches.end()) != (event.phase == Phase::began)) continue;

        if (event.phase == Phase::began) {
            touches.push_back(event.touch);
        } else {
            known->position = event.touch.position;
        }
        lastPointer = event.touch.position;
        // A finger still counts as down while its release is handled.
        deliver(event);
        // `known` is still valid here: only `began` grows the list, and such an event never
        // reaches the erase.
        if (event.phase == Phase::ended || event.phase == Phase::cancelled) touches.erase(known);
    }
}
