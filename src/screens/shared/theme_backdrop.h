#pragma once

#include "engine/scene/scene_object.h"

/// Shows that child of `backdrops`, which has one for each theme, and hides the others. Without such a child nothing
/// changes.
inline void ShowThemeBackdrop(const SceneObject& backdrops, int index) {
    if (index < 0 || index >= backdrops.ChildCount()) return;
    for (int i = 0; i < backdrops.ChildCount(); ++i) backdrops.Child(i).SetActive(i == index);
}
