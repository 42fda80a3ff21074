/*
 * Asks SDL, `uname` and the processor list in /proc anew at each call and keeps nothing.
 */
#include "engine/device/system_info.h"

#include <fstream>

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

namespace {

utsname SystemNames() {
    // Zeroed, so the names are empty strings should `uname` fail.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

std::string SystemInfo::OperatingSystem() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.release);
}

int SystemInfo::MemoryMegabytes() {
    return SDL_GetSystemRAM();
}

int SystemInfo::ProcessorCount() {
    return SDL_GetCPUCount();
}

std::string SystemInfo::ProcessorType() {
    std::ifstream processors("/proc/cpuinfo");
    for (std::string line; std::getline(processors, line);) {
        const std::size_t colon = line.find(": ");
        if (line.starts_with("model name") && colon != std::string::npos) return line.substr(colon + 2);
    }
    // Without a "model name" line, or without the file, the architecture's name must do.
    return SystemNames().machine;
}
