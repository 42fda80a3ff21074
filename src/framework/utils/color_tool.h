#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace ColorTool {

using Name = std::string_view;

constexpr Name red1 = "#F7696F", red2 = "#B84F54", red3 = "#FE4B53";
constexpr Name pink1 = "#F67BCC", pink2 = "#B74791", pink3 = "#F169FD";
constexpr Name blue1 = "#51BEED", blue2 = "#056F9F", blue3 = "#7699FE", blue4 = "#76CEFE";
constexpr Name green1 = "#84EF79", green2 = "#4C9F43", green3 = "#8CC584", green4 = "#5C8B55";
constexpr Name green5 = "#A7C631", green6 = "#7D971C", green7 = "#00FF4E", green8 = "#05FB0B";
constexpr Name yellow1 = "#FDCE04", yellow2 = "#B2810C", yellow3 = "#FDE145";
constexpr Name gray1 = "#B9B9B9", brown1 = "#CA795F", white = "#FFFFFF";

/// An opaque colour from the last six hexadecimal digits after the first character; black for the empty text.
/// Throws `std::invalid_argument` for anything else.
Color GetColor(std::string_view color);

}  // namespace ColorTool
