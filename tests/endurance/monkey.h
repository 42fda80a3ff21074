#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/device/input.h"

class SceneObject;

/// A player with no plan, who taps, drags, shoots, types, resizes and minimises at random. It prefers the buttons
/// that it has tried least, and so gets everywhere. It takes no notice of a quit.
class Monkey {
public:
    /// `frame` runs one frame of the game; `pass` lets that much time of day go by.
    Monkey(unsigned seed, Callback frame, std::function<void(std::chrono::seconds)> pass);

    /// One deed, of up to a few seconds.
    void Act();
    /// Uses only buttons that lead back or on, as one who has had enough would. False when that has not brought it
    /// to a usable home screen within a minute.
    bool GoHome();
    void LiftFingers();

private:
    void TapAButton();
    void Shoot();
    void Stumble();
    void Fumble();
    void Drag();
    void PressAKey();
    void Resize();
    void Minimise();

    void Tap(Vec2 point);
    void Touch(TouchEvent::Phase phase, int finger, Vec2 point);
    void Wait(int frames);
    int Below(int bound) { return int(chance() % bound); }
    Vec2 Anywhere();

    std::mt19937 chance;
    const Callback frame;
    const std::function<void(std::chrono::seconds)> pass;
    /// By the button's path, so the copies in a list count as one.
    std::map<std::string, int> taps;
};
