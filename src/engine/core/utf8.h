#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Each malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
bool IsValidUtf8(std::string_view text);
struct CodePoint {
    char32_t code;
    std::size_t size;  ///< In bytes.
};
/// None when `text` is empty or begins with a malformed sequence.
std::optional<CodePoint> LeadingCodePoint(std::string_view text);
std::string_view WithoutByteOrderMark(std::string_view text);
