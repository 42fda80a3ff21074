#pragma once

#include <string>

class LogicEvent;

/// How a level ended, as the `Rebrith` and `Settlement` events carry it.
struct LevelOutcome {
    static LevelOutcome Of(const LogicEvent& event);
    void PushSettlement() const;

    bool Won() const { return c1 == 1; }
    int Stars() const { return c1 + c2 + c3; }

    /// 1 for each star that was earned. The first is the rescue itself.
    int c1 = 0, c2 = 0, c3 = 0;
    /// In seconds.
    std::string time;
};
