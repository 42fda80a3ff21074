#pragma once

#include <string>

struct SceneConfig;

/// What several screens say in the same way.
namespace Wording {

/// "1.Mosswood Ruins"
std::string ThemeTitle(const SceneConfig& theme);
/// "12s"
std::string Seconds(float seconds);
/// The caption of the button that leads to the next level.
std::string NextButton(bool atLastLevel);

}  // namespace Wording
