#pragma once

#include <string>

/// Levels count from 1 and come in chapters. A chapter's number is the id of its theme (`SceneConfig`).
namespace Chapters {

constexpr int kLevels = 20;

constexpr int Of(int level) {
    return (level - 1) / kLevels + 1;
}
/// The level's place in its chapter, from 1.
constexpr int PositionOf(int level) {
    return (level - 1) % kLevels + 1;
}
constexpr int FirstLevel(int chapter) {
    return kLevels * (chapter - 1) + 1;
}
constexpr int LastLevel(int chapter) {
    return kLevels * chapter;
}

/// "2 - 5" for level 25.
inline std::string Label(int level) {
    return std::to_string(Of(level)) + " - " + std::to_string(PositionOf(level));
}

}  // namespace Chapters
