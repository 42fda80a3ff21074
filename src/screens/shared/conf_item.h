#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

class SceneObject;
class Text;

/// One of a level's three star conditions, with its animated star (Prefabs/UI/Parts/ConfItem). The star shows for
/// the value 1. A row may have none.
class ConfItem {
public:
    ConfItem(SceneObject& row, SceneObject& parent);

    /// One for each child of `list` (Prefabs/UI/Parts/ConfList).
    static std::vector<ConfItem> RowsOf(SceneObject& list);
    /// Words the three rows for that level. A condition that the tables lack is hidden.
    static void Describe(std::vector<ConfItem>& rows, int level);

    void SetXingXing(int value);
    /// The star bursts in, then twinkles.
    void UpdateUI(int achieved);
    /// The star twinkles at once.
    void StopAnimator(int achieved);
    void UpdateText(int textId, const std::string& before = "", const std::string& after = "");
    void SetActive(bool on);

private:
    Ref<SceneObject> entity;
    Ref<Text> txt_conf;
    Ref<SceneObject> xingxing;
};
