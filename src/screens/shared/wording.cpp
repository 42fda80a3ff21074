#include "screens/shared/wording.h"

#include <functional>

#include <fmt/format.h>

#include "data/config/tables.h"
#include "engine/core/utf8.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextNext = 59;
constexpr int kTextNoNext = 96;

/// More characters than any place for a name can show; the rename screen takes 20.
constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestCharacterBytes = 4;
constexpr const char* kCut = "…";

/// The longest start of the name that `fits`, with `kCut` after it where the name was cut. Only the first
/// `kLongestName` characters are ever measured, so that the length of the whole costs nothing.
std::string Shortened(std::string_view name, const std::function<bool(const std::string&)>& fits) {
    const std::string_view start = name.substr(0, kLongestName * kLongestCharacterBytes);
    std::u32string characters = DecodeUtf8(start);
    const bool whole = start.size() == name.size() && characters.size() <= kLongestName;
    if (characters.empty() || (whole && fits(std::string(name)))) return std::string(name);

    characters.resize(std::min(characters.size(), kLongestName));
    const auto cutAfter = [&](std::size_t count) {
        std::u32string_view kept = std::u32string_view(characters).substr(0, count);
        while (!kept.empty() && kept.back() == U' ') kept.remove_suffix(1);
        return EncodeUtf8(kept) + kCut;
    };
    // The most characters that fit lie in [least, most].
    std::size_t least = 0;
    std::size_t most = whole ? characters.size() - 1 : characters.size();
    while (least < most) {
        const std::size_t tried = (least + most + 1) / 2;
        if (fits(cutAfter(tried))) {
            least = tried;
        } else {
            most = tried - 1;
        }
    }
    return cutAfter(least);
}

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

void Wording::ShowName(Text& label, std::string_view name) {
    label.text = Shortened(name, [&](const std::string& shown) {
        label.text = shown;
        return !label.Overflows();
    });
}

std::string Wording::NameWithin(std::string_view name, int width) {
    return Shortened(name, [width](const std::string& shown) { return StrUtils::GetFontlen(shown) <= width; });
}
