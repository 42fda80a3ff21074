/*
 * Turns table and server texts into numbers and back, looks up player texts, and formats times,
 * digests and encodings. Number reading runs through one strict parser that yields nothing for bad
 * input; the list readers and the textual GetStr turn that into an exception, while ParseInt and
 * ParseFloat pass it on.
 */
#include "framework/utils/str_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/chrono.h>

#include "engine/core/digest.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/device/device.h"
#include "engine/render/fonts.h"
#include "framework/app.h"
#include "framework/hooks.h"

namespace {

constexpr float kMeasuringSize = 25;
constexpr int kSecondsPerDay = 86400;

std::string_view Trimmed(std::string_view text, const char* unwanted) {
    // For a text of unwanted characters alone, min clamps npos to the size, and npos + 1 below
    // wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(unwanted), text.size()));
    return text.substr(0, text.find_last_not_of(unwanted) + 1);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trimmed(text, " \t\r\n");
    // from_chars takes no leading plus, so "+5" loses it; "+-5" keeps it and is refused rather
    // than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters as in "12a", values out of T's range, and the "inf" and "nan"
    // that from_chars accepts for floats.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
T Require(std::string_view text) {
    if (const auto value = Parse<T>(text)) return *value;
    throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
}

template <class T>
std::vector<T> ParseList(std::string_view text) {
    std::vector<T> values;
    // The start may equal the size, so an empty text or one ending in a comma has a last, empty
    // piece, and that throws.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        values.push_back(Require<T>(Trimmed(text.substr(start, end - start), "[] ")));
    }
    return values;
}

std::tm LocalTime(std::chrono::system_clock::time_point moment) {
    return fmt::localtime(std::chrono::system_clock::to_time_t(moment));
}

}  // namespace

std::string StrUtils::GetStr(int id) {
    const std::optional<std::string> text = hooks.text(id, APP::Ins().Language);
    if (!text) Log::Error(fmt::format("GetStr error:ID：{}", id));
    return text.value_or("");
}

std::string StrUtils::GetStr(std::string_view decimalId) {
    return GetStr(Require<int>(decimalId));
}

std::optional<int> StrUtils::ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<float> StrUtils::ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::string StrUtils::FloatText(float value) {
    return fmt::format("{:.7G}", value);
}

std::string StrUtils::WholeText(float value) {
    // Rounding first matters, as the format alone would take 2.5 to 2 instead of 3.
    return fmt::format("{:.0f}", std::round(value) + 0.0f);  // Adding zero takes the sign off -0.
}

std::vector<int> StrUtils::GetIntArr(std::string_view text) {
    return ParseList<int>(text);
}

std::vector<float> StrUtils::GetFloatArr(std::string_view text) {
    return ParseList<float>(text);
}

std::string StrUtils::IntToArr(int a, int b, int c) {
    return fmt::format("[{},{},{}]", a, b, c);
}

std::string StrUtils::GetDtStr() {
    return fmt::format("{:%Y%m%d%H%M%S}", LocalTime(Device::Now()));
}

std::string StrUtils::GetTimeStamp() {
    std::tm local = LocalTime(std::chrono::round<std::chrono::seconds>(Device::Now()));
    // Reads the local clock fields as if they were UTC, so at UTC+8 the result is 28800 above the
    // usual Unix time.
    return std::to_string(timegm(&local));
}

std::string StrUtils::formatDuring(int seconds) {
    // 90061 seconds, a day and 3661 seconds, give 01:01:01.
    return fmt::format("{:02}:{:02}:{:02}", seconds % kSecondsPerDay / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string StrUtils::formatDuring(std::chrono::milliseconds time) {
    // Days are dropped before the narrowing, so a long time cannot overflow int.
    return formatDuring(int(time.count() / 1000 % kSecondsPerDay));
}

int StrUtils::GetFontlen(std::string_view text) {
    return int(std::ceil(Fonts::Width(Typeface::body, text, kMeasuringSize)));
}

std::string StrUtils::UserMd5(std::string_view text) {
    return Md5::Hex(Md5::Of(text));
}

std::string StrUtils::GetMd5Str1(std::string_view text) {
    return UserMd5(text).substr(8, 16);
}

void StrUtils::Main() {
    fmt::print("Hello World!\n{}\n{}\n", GetMd5Str1("hello"), UserMd5("hello"));
}

std::string StrUtils::Base64Encode(std::string_view text) {
    return Base64::Encode(text);
}

std::string StrUtils::Base64Decode(std::string_view text) {
    const std::optional<std::string> bytes = Base64::Decode(text);
    return bytes && IsValidUtf8(*bytes) ? *bytes : std::string(text);
}

std::string StrUtils::GetUrl(std::string text) {
    std::erase(text, '\\');
    return text;
}
