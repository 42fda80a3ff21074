#pragma once

#include <optional>
#include <string>
#include <vector>

/// One item of a level, as data.
struct SceneItem {
    int id = 0;
    int type = 0;
    int prop = 0;
    float posX = 0;
    float posY = 0;
    std::string res;
    float movingrangeX = 0;
    float movingrangeY = 0;
    float movingSpeed = 0;
    float movingDiff = 0;
    std::string jsonName;
    float scaleX = 0;
    float scaleY = 0;
};

struct SceneItemList {
    /// None for an empty list.
    std::optional<float> GetLastY() const;
    void Add(SceneItem item) { data.push_back(std::move(item)); }
    /// Only the first item with that id.
    void Remove(int id);

    std::vector<SceneItem> data;
};

namespace SceneTool {

/// The asset of an item's type; empty for an unknown type.
std::string GetResName(int type, const std::string& preName);

}  // namespace SceneTool
