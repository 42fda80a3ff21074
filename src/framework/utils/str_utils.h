#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Texts for the player, for tables and for the server. Numbers always use ".".
namespace StrUtils {

/// A row of the text table in the current language. A missing row is logged and reads as empty.
std::string GetStr(int id);
std::string GetStr(std::string_view decimalId);

/// None unless the whole text, blanks around it aside, is such a number.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
/// Up to seven significant digits: "12.5".
std::string FloatText(float value);
/// No decimals; halves go away from zero.
std::string WholeText(float value);

/// A table's list, such as "[1, 2,3]". Throws `std::invalid_argument` for a piece that is no number.
std::vector<int> GetIntArr(std::string_view text);
std::vector<float> GetFloatArr(std::string_view text);
std::string IntToArr(int a, int b, int c);

/// The local time now as "yyyyMMddHHmmss", and as seconds since its own 1970.
std::string GetDtStr();
std::string GetTimeStamp();
/// "HH:mm:ss"; whole days drop out.
std::string formatDuring(int seconds);
std::string formatDuring(std::chrono::milliseconds time);

/// The width in the body typeface at size 25.
int GetFontlen(std::string_view text);

/// The MD5 digest in upper-case hexadecimal: all of it, and its middle eight bytes.
std::string UserMd5(std::string_view text);
std::string GetMd5Str1(std::string_view text);
/// Prints a greeting and the two digests of "hello".
void Main();

std::string Base64Encode(std::string_view text);
/// Gives the input back when it does not hold a text.
std::string Base64Decode(std::string_view text);
/// Without its backslashes.
std::string GetUrl(std::string text);

}  // namespace StrUtils
