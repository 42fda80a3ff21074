#pragma once

#include <cstdint>
#include <string_view>

namespace Quarn::Rpc::inline Util::Utils {

/// Whole milliseconds since 1970-01-01 00:00 UTC.
std::int64_t CurrentTimeMillis();

/// The hash that names a method on the wire. It runs over the UTF-16 code units of the (UTF-8) text.
std::int32_t StringHashCode(std::string_view text);

}  // namespace Quarn::Rpc::inline Util::Utils
