#pragma once

#include <string>

/// The machine, described for a person.
namespace SystemInfo {

std::string OperatingSystem();
int MemoryMegabytes();
int ProcessorCount();
std::string ProcessorType();

}  // namespace SystemInfo
