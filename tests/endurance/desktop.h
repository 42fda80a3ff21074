#pragma once

#include <map>
#include <string>
#include <vector>

#include "endurance/game_process.h"
#include "engine/core/math.h"
#include "framework/ui/view_def.h"

/// An X display of its own, as large as the game's window, with a person at its mouse and keys. The person reads the
/// game's log, and tries again what a busy machine has missed. What cannot be done throws.
class Desktop {
public:
    /// Plays the game once inside this process, to learn where its buttons are and how the first level is won.
    Desktop();
    ~Desktop();

    ProcessOptions Window() const { return {.display = display}; }

    /// From the start of the program to the home screen.
    void SignIn(GameProcess& game) const;
    /// From the home screen.
    void EnterFirstLevel(GameProcess& game) const;
    /// From the start of the program, through the tutorial and the first level, until the settlement opens.
    void PlayAsNewPlayer(GameProcess& game) const;
    /// By the back key and its prompt. Returns the program's status.
    int Quit(GameProcess& game) const;

private:
    void Rehearse();
    void WinFirstLevel(GameProcess& game) const;
    /// Runs xdotool.
    void Do(const std::string& commands) const;
    std::string Click(const std::string& name) const;
    /// Does it again and again until the game logs that line.
    void Insist(GameProcess& game, const std::string& commands, std::string_view line) const;

    ChildProcess server;
    const int display;
    std::map<std::string, Vec2> places;
    /// The direction of each pull.
    std::vector<Vec2> pulls;
};
