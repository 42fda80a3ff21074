/*
 * Holds level items in the order they were added and turns item types into asset names.
 */
#include "gameplay/scene_item.h"

#include <algorithm>

namespace {

constexpr int kLastNumberedType = 3;
constexpr int kVanishingBoard = 4;
constexpr int kObstacleBoard = 5;

}  // namespace

std::optional<float> SceneItemList::GetLastY() const {
    // The height of the item added last, which need not be the highest.
    return data.empty() ? std::nullopt : std::optional(data.back().posY);
}

void SceneItemList::Remove(int id) {
    const auto found = std::ranges::find(data, id, &SceneItem::id);
    if (found != data.end()) data.erase(found);
}

std::string SceneTool::GetResName(int type, const std::string& preName) {
    // Type 2 with the prefix "item" gives "item2"; zero and negative types take this way too.
    if (type <= kLastNumberedType) return preName + std::to_string(type);
    if (type == kVanishingBoard) return "xiaoshiban";
    return type == kObstacleBoard ? "zhangaiban" : "";
}
