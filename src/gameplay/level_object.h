#pragma once

#include "engine/scene/scene_object.h"

/// Marks a group of props that the stuck-level rescue may take away.
class OriganGroup : public Component {};

/// On the root of a level's layout.
class LevelObject : public Component {
public:
    /// Finds the markers and stretches the level along x to fill the screen.
    void Init(float whOffset);
    /// Switches one group of props off, by chance.
    void Dull();
    void Restart() {}

    Vec3 StartPos() const { return start->Position(); }
    Vec3 EndPos() const { return end->Position(); }

    Ref<SceneObject> front, back, start, end, Props, walls;
};
