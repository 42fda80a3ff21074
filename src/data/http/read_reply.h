#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/records/json_record.h"
#include "engine/core/log.h"

/// How a reply's handler begins: logs the prefix and the text, and reads the record. None without a readable one.
template <class Reply>
std::optional<Reply> ReadReply(std::string_view prefix, const std::optional<std::string>& text) {
    Log::Info(std::string(prefix) + text.value_or(""));
    return text ? ReadJson<Reply>(*text) : std::nullopt;
}
