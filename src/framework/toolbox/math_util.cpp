/*
 * Reads numbers and colours from text, compares floats, converts between screen and control
 * coordinates, limits entered text and paints a round mask. The text readers go through ParseFirst
 * and Require, which turn bad input into exceptions. CalMaskTex fills maskPixels, a buffer shared
 * by its calls, with a colour chosen by each pixel's Bearing.
 */
#include "framework/toolbox/math_util.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/utf8.h"
#include "engine/device/screen.h"
#include "engine/render/writable_texture.h"
#include "framework/utils/str_utils.h"

namespace {

// Clearing keeps the capacity, so repeated painting at the same size does not allocate again.
std::vector<Color> maskPixels(MathUtil::MASK_PIXEL_ARR_LEN_DEFAULT);

template <class Number>
Number Require(std::optional<Number> parsed, std::string_view text) {
    if (!parsed) throw std::invalid_argument(fmt::format("no number can be read from \"{}\"", text));
    return *parsed;
}

template <glm::length_t N>
glm::vec<N, float> ParseFirst(std::string_view text, char separator) {
    // With this checked, find below succeeds for all but perhaps the last number. Parts beyond the
    // first N are ignored.
    if (std::ranges::count(text, separator) < N - 1) {
        throw std::out_of_range(fmt::format("\"{}\" has fewer than {} parts", text, N));
    }
    glm::vec<N, float> numbers;
    for (int i = 0; i < N; ++i) {
        const std::size_t end = text.find(separator);
        numbers[i] = Require(StrUtils::ParseFloat(text.substr(0, end)), text);
        // After the last part `end` may be npos; npos + 1 wraps to 0, so nothing is removed.
        text.remove_prefix(end + 1);
    }
    return numbers;
}

bool Blank(std::string_view text) {
    return text.empty() || text == " ";
}

/// From 0 up to 360, clockwise from straight up.
float Bearing(Vec2 direction) {
    // This angle is the same on both sides, so the left half is mirrored: (1, 0) gives 90 and (-1,
    // 0) gives 360 - 90 = 270.
    const float fromUp = AngleBetween({0, 1}, direction);
    return direction.x < 0 ? 360 - fromUp : fromUp;
}

}  // namespace

Vec3 MathUtil::StrToVec3(std::string_view str, char separator) {
    return ParseFirst<3>(str, separator);
}

Color MathUtil::StringToColor(std::string_view value) {
    // Drops the first and last characters without checking that they are brackets. An empty text
    // makes substr throw `std::out_of_range`.
    const Vec4 channels = ParseFirst<4>(value.substr(1, value.size() - 2), ',');
    return {channels.r, channels.g, channels.b, channels.a};
}

std::string MathUtil::ColorToString(Color col) {
    return fmt::format("({},{},{},{})", col.r, col.g, col.b, col.a);
}

int MathUtil::HexChar2Int(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

bool MathUtil::FloatEqual(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the values: about 0.001 at 1000, so 1000 and 1000.0005 are equal,
    // while 0 and 1e-10 are not. The tiny floor matters for two zeros, as 0 < 0 would be false.
    return std::abs(b - a) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

Vec2 MathUtil::ScreenPosToGUI(Vec2 pos) {
    return {pos.x, float(Screen::Height()) - pos.y};
}

Vec2 MathUtil::GUIPosToScreen(Vec2 pos) {
    // The flip is its own inverse: at a height of 1080, y = 100 becomes 980 and then 100 again.
    return ScreenPosToGUI(pos);
}

Vec3 MathUtil::MousePosToGUIPos(Vec3 pos) {
    return {ScreenPosToGUI(pos), pos.z};
}

Vec3 MathUtil::GUIPosToMousePos(Vec3 pos) {
    return MousePosToGUIPos(pos);
}

std::string MathUtil::LimitStringByByte(std::string_view src, int MaxBytes) {
    if (Blank(src)) return "";
    std::u32string kept;
    int width = 0;
    for (const char32_t character : DecodeUtf8(src)) {
        kept += character;
        width += character >= U'\u4e00' && character <= U'\u9fa5' ? 2 : 1;
        // Tested after the character is added, so the width can end one over: with a limit of 3,
        // two Chinese characters are kept. A limit of 0 or less still keeps one character.
        if (width >= MaxBytes) break;
    }
    return EncodeUtf8(kept);
}

std::string MathUtil::LimitNumberString(std::string_view src, int MinNum, int MaxNum) {
    if (Blank(src)) return "";
    // A minus sign is no digit, so "-5" leaves nothing to read and throws.
    const std::string_view digits = src.substr(0, src.find_first_not_of("0123456789"));
    const int number = Require(StrUtils::ParseInt(digits), src);
    const int limited = std::min(std::max(number, MinNum), MaxNum);
    // A number within the limits keeps its spelling: "007" stays "007" for 1 to 10, while "070"
    // with a maximum of 50 becomes "50".
    return limited == number ? std::string(digits) : std::to_string(limited);
}

void MathUtil::CalMaskTex(WritableTexture& tex, Color colMask, Color colNoMask, float angle) {
    if (tex.format != TextureFormat::argb32 && tex.format != TextureFormat::rgb24) return;
    const Size size = tex.PixelSize();
    // The halves are counted from the upper left, so an odd row or column goes to the lower or the right one.
    const Vec2 center(size.x / 2, size.y - size.y / 2);
    maskPixels.clear();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Half a pixel is added to measure from pixel centres; as `center` is whole, the
            // direction is never zero. The strict comparison makes an angle of 0 paint no colMask,
            // and 90 paints the upper right quarter.
            maskPixels.push_back(Bearing(Vec2(x, y) + 0.5f - center) < angle ? colMask : colNoMask);
        }
    }
    tex.Paint(maskPixels);
    tex.Apply();
}
