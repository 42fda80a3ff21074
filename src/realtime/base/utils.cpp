/*
 * Reads the wall clock and computes a string hash in which each UTF-16 unit is added to 31 times
 * the hash so far, wrapping at 32 bits.
 */
#include "realtime/base/utils.h"

#include <chrono>

#include "engine/core/utf8.h"

namespace Quarn::Rpc::inline Util::Utils {

std::int64_t CurrentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t StringHashCode(std::string_view text) {
    constexpr char32_t kFirstPair = 0x10000, kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00;
    std::uint32_t hash = 0;
    const auto add = [&hash](std::uint32_t unit) { hash = 31 * hash + unit; };
    for (const char32_t character : DecodeUtf8(text)) {
        if (character < kFirstPair) {
            add(character);
        } else {
            // Splits a character beyond 16 bits into its surrogate pair: 0x1F600 adds 0xD83D and
            // then 0xDE00.
            add(kHighSurrogate + ((character - kFirstPair) >> 10));
            add(kLowSurrogate + (character & 0x3FF));
        }
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace Quarn::Rpc::inline Util::Utils
