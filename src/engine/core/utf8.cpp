/*
 * Converts between UTF-8 and code points. Decoding rests on `TakeCodePoint`, which removes at
 * least one byte from a text that must not be empty, so loops over it end.
 */
#include "engine/core/utf8.h"

#include <bit>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xfffd;
/// The smallest code point that needs a sequence of each length.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

/// None for a malformed sequence, of which it takes the lead byte and the continuation bytes that it read.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0xC3 is 11000011, so two bytes. A single one marks a
    // continuation byte, which cannot lead.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return std::nullopt;

    char32_t code = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in `text` and is read afresh: C3 followed by "A" gives
        // U+FFFD, then "A".
        if (text.empty() || (text.front() & 0xc0) != 0x80) return std::nullopt;
        code = code << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // Refuses longer spellings than needed, such as C0 80 for zero.
    if (code < kSmallest[length] || code > 0x10ffff || surrogate) return std::nullopt;
    return code;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += TakeCodePoint(text).value_or(kReplacement);
    return codes;
}

std::optional<CodePoint> LeadingCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view rest = text;
    const std::optional<char32_t> code = TakeCodePoint(rest);
    if (!code) return std::nullopt;
    return CodePoint{*code, text.size() - rest.size()};
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        const int length = 1 + (code >= kSmallest[2]) + (code >= kSmallest[3]) + (code >= kSmallest[4]);
        // The cast to `char` keeps the low byte. For U+00E9 the length is 2 and 0xff00 >> 2 ends
        // in C0, which gives C3, then A9.
        const unsigned marker = length == 1 ? 0 : 0xff00 >> length;
        bytes += char(marker | code >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i) bytes += char(0x80 | (code >> 6 * i & 0x3f));
    }
    return bytes;
}

bool IsValidUtf8(std::string_view text) {
    // A malformed sequence comes back as the bytes of U+FFFD and so differs, while a U+FFFD that
    // was really in the text survives.
    return EncodeUtf8(DecodeUtf8(text)) == text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}
