#pragma once

#include "engine/scene/component.h"

/// Lays its object, a canvas that fills the window, over the whole game, as another program's screen would lie over
/// it. Fingers that are down are taken off the game. The object should be kept across scenes.
class Cover : public Component {
public:
    /// The one that started running last, or null.
    static Cover* Current();

    /// For the loop, while `holdsGame`: the frame of this object and those below it.
    void RunFrame();

    /// The cover takes the frames: its own components get `OnFrame`, and for everything else (routines and tweens
    /// too) time stands still.
    bool holdsGame = false;

private:
    void OnEnable() override;
};
