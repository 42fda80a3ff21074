#pragma once

#include <string>
#include <vector>

class Playtest;
struct Route;

/// One demand on a level, and how the level met it.
struct Finding {
    bool passed;
    std::string text;
};

/// On each shape of screen: the route earns three stars, wins 8 times in 10 with unsteady hands, and wins with each
/// group of props taken away; and the start is safe for as long as a player may take to come back to it.
/// From level 4 on, no one shot from the start wins.
std::vector<Finding> ProveLevel(Playtest& game, const std::string& level, const Route& route);
