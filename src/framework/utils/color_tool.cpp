/*
 * Parses colour text such as "#F7696F" into 0xF7696F, skipping the first character whatever it is.
 */
#include "framework/utils/color_tool.h"

#include <charconv>
#include <stdexcept>
#include <string>

Color ColorTool::GetColor(std::string_view color) {
    if (color.empty()) return Color::FromRgb(0);
    std::uint32_t rgb = 0;
    const char* end = color.data() + color.size();
    const auto result = std::from_chars(color.data() + 1, end, rgb, 16);
    // from_chars stops quietly at a character it cannot use, so the end is checked too.
    if (result.ec != std::errc{} || result.ptr != end)
        throw std::invalid_argument(std::string(color) + " is no colour");
    return Color::FromRgb(rgb);
}
