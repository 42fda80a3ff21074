#pragma once

#include <memory>
#include <string>

/// A scene on its way in.
struct SceneLoad {
    std::string name;
    /// While false, the load holds at a progress of 0.9 and the old scene stays.
    bool allowActivation = true;
    float progress = 0;

    bool Done() const { return progress >= 1; }
};

namespace SceneLoader {

/// At the end of a frame, "Scenes/<name>" replaces every object that is not kept across scenes. A scene that is
/// missing or broken logs an error, leaves the old one standing, and counts as done.
std::shared_ptr<SceneLoad> Load(std::string name);

/// For the loop, at the end of each frame.
void Step();

}  // namespace SceneLoader
