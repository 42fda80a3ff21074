#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string_view>

enum class LogLevel { info, warning, error, exception };

/// The local log. Any thread may write to it.
namespace Log {

using Place = std::source_location;

void Write(LogLevel level, std::string_view text, Place place = Place::current());

inline void Info(std::string_view text, Place place = Place::current()) {
    Write(LogLevel::info, text, place);
}
inline void Warning(std::string_view text, Place place = Place::current()) {
    Write(LogLevel::warning, text, place);
}
inline void Error(std::string_view text, Place place = Place::current()) {
    Write(LogLevel::error, text, place);
}
void Exception(const std::exception& exception, Place place = Place::current());

/// Sees each line written on the main thread, with the place that wrote it. Lines that the hook itself writes do
/// not come back to it.
using Hook = std::function<void(std::string_view text, std::string_view trace, LogLevel level)>;
void SetHook(Hook hook);

/// Takes the lines of every thread, one at a time, in place of standard error, as they were written. Empty restores
/// standard error, which gets one line for each, with control characters and bytes that are not UTF-8 escaped.
using Sink = std::function<void(LogLevel level, std::string_view text)>;
void SetSink(Sink sink);

}  // namespace Log

/// Runs `callback`; an exception that leaves it is logged and goes no further.
template <class Function>
void Guarded(Function&& callback, Log::Place place = Log::Place::current()) {
    try {
        callback();
    } catch (const std::exception& exception) {
        Log::Exception(exception, place);
    } catch (...) {
        Log::Write(LogLevel::exception, "unknown exception", place);
    }
}
