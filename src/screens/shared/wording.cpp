#include "screens/shared/wording.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextNext = 59;
constexpr int kTextNoNext = 96;

}  // namespace

std::string Wording::ThemeTitle(const SceneConfig& theme) {
    return fmt::format("{}.{}", theme.id, StrUtils::GetStr(theme.name));
}

std::string Wording::Seconds(float seconds) {
    return StrUtils::WholeText(seconds) + "s";
}

std::string Wording::NextButton(bool atLastLevel) {
    return StrUtils::GetStr(atLastLevel ? kTextNoNext : kTextNext);
}
