#pragma once

#include <array>

#include "engine/core/ref.h"

class SceneObject;
class Text;
struct LevelInfoReceiveData;

/// One cell of the level grid.
class LevelItem : public Referable {
public:
    /// `parent` is the grid, whose cell size is already set.
    LevelItem(SceneObject& cell, SceneObject& parent);

    /// Shows the cell as that level. `record` is null for one that has not been played.
    void UpdateUI(const LevelInfoReceiveData* record, int level);
    void OpenLevelInfo() const;
    void UpdateSelect(bool on);
    void SetActive(bool on);

private:
    Ref<SceneObject> entity;
    Ref<SceneObject> img_white, img_gray, img_lock;
    Ref<SceneObject> img_selside, img_selarrow;
    std::array<Ref<SceneObject>, 3> img_stars;
    Ref<Text> txt_level;
    Ref<SceneObject> btn_levelitem;
    int index = 0;
    bool isLock = true;
};
