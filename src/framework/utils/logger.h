#pragma once

#include <atomic>
#include <source_location>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

class SceneObject;

/// The log with the caller's type and method in each line, behind one switch. A `context` is named after the line.
class Logger {
public:
    using Caller = std::source_location;
    using Context = const SceneObject*;

    static inline std::atomic<bool> EnableLogger = true;

    static void Log(std::string_view message, Context context = nullptr, Caller caller = Caller::current());
    static void LogWarning(std::string_view message, Context context = nullptr, Caller caller = Caller::current());
    static void LogError(std::string_view message, Context context = nullptr, Caller caller = Caller::current());
    static void LogException(const std::exception& exception, Context context = nullptr);

    // These add nothing to the line. Placeholders are {0}, {1} and so on.
    template <class... Args>
    static void LogFormat(const Args&... args) {
        Formatted(LogLevel::info, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const Args&... args) {
        Formatted(LogLevel::warning, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const Args&... args) {
        Formatted(LogLevel::error, args...);
    }

    /// For an on-screen log, which this build does not have. Any thread may call it.
    static void LogUI(std::string_view) {}

    static std::string InitStr(std::string_view message, Caller caller = Caller::current());
    static std::string ToString(std::string_view typeStr, std::string_view type, std::string_view method,
                                std::string_view message);

private:
    template <class... Args>
    static void Formatted(LogLevel level, Context context, std::string_view format, const Args&... args) {
        if (EnableLogger) Write(level, fmt::format(fmt::runtime(format), args...), context);
    }
    template <class... Args>
    static void Formatted(LogLevel level, std::string_view format, const Args&... args) {
        Formatted(level, Context{}, format, args...);
    }
    static void Write(LogLevel level, std::string line, Context context, Caller caller = Caller::current());
};
