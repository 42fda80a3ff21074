#pragma once

#include <string>
#include <string_view>

struct SceneConfig;
class Text;

/// What several screens say in the same way.
namespace Wording {

/// "1.Mosswood Ruins"
std::string ThemeTitle(const SceneConfig& theme);
/// "12s"
std::string Seconds(float seconds);
/// The caption of the button that leads to the next level.
std::string NextButton(bool atLastLevel);

// A player's name comes from the server and may be of any length. Where it is cut, "…" stands for the rest.
/// The name in a label: whole where it fits, otherwise as much of its start as does.
void ShowName(Text& label, std::string_view name);
/// The name, cut to no more than `width` as `StrUtils::GetFontlen` measures it.
std::string NameWithin(std::string_view name, int width);

}  // namespace Wording
