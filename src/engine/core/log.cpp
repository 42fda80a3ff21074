#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "engine/core/type_name.h"
#include "engine/core/utf8.h"

namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::mutex sinkMutex;
Log::Sink sink;
Log::Hook hook;
bool insideHook = false;

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

void AppendEscaped(std::string& to, std::string_view bytes) {
    for (const char byte : bytes) {
        switch (byte) {
            case '\n': to += "\\n"; break;
            case '\r': to += "\\r"; break;
            case '\t': to += "\\t"; break;
            default: to += fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
        }
    }
}

/// A logged text may hold what a server or a file sent. On a terminal, control characters would move the cursor,
/// recolour or retitle it, and a line feed would begin a line that seems the game's own; so those, and bytes that are
/// not UTF-8, are written as escapes. Other text, in any script, is written as it is.
std::string Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty()) {
        const std::optional<CodePoint> next = LeadingCodePoint(text);
        const std::string_view bytes = text.substr(0, next ? next->size : 1);
        if (next && !IsControl(next->code)) {
            printable += bytes;
        } else {
            AppendEscaped(printable, bytes);
        }
        text.remove_prefix(bytes.size());
    }
    return printable;
}

void Emit(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(sinkMutex);
    if (sink) return sink(level, text);
    constexpr const char* kLabels[] = {"info", "warning", "error", "exception"};
    const std::string line = fmt::format("[{}] {}\n", kLabels[int(level)], Printable(text));
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, Place place) {
    Emit(level, text);
    if (std::this_thread::get_id() != mainThread || !hook || insideHook) return;
    const std::string file = std::filesystem::path(place.file_name()).filename().string();
    insideHook = true;
    Guarded([&] { hook(text, fmt::format("{} ({}:{})", place.function_name(), file, place.line()), level); });
    insideHook = false;
}

void Log::Exception(const std::exception& exception, Place place) {
    Write(LogLevel::exception, fmt::format("{}: {}", TypeName(typeid(exception)), exception.what()), place);
}

void Log::SetHook(Hook newHook) {
    hook = std::move(newHook);
}

void Log::SetSink(Sink newSink) {
    const std::scoped_lock lock(sinkMutex);
    sink = std::move(newSink);
}
