#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/core/type_name.h"

namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::mutex sinkMutex;
Log::Sink sink;
Log::Hook hook;
bool insideHook = false;

void Emit(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(sinkMutex);
    if (sink) return sink(level, text);
    constexpr const char* kLabels[] = {"info", "warning", "error", "exception"};
    const std::string line = fmt::format("[{}] {}\n", kLabels[int(level)], text);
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
