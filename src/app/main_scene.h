#pragma once

#include "framework/scenes_manager.h"

/// The home scene, which is all screens: it opens with the home screen or with the level select.
class MainScene : public Scenebase {
public:
    /// `kHomeScreen` or `kLevelSelect`; any other type leaves the screens as they are.
    explicit MainScene(int type) : type(type) {}

    void Start() override;

    const int type;
};
