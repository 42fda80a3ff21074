#pragma once

#include <cstdint>

#include <sys/types.h>

/// A command that runs its arguments so that a write past a file-size limit fails with "File too large", as a failing
/// disk's would, where it would otherwise end the program by SIGXFSZ. An ignored signal stays ignored across exec.
inline constexpr const char* kWritesFailPastTheLimit = R"(sh -c 'trap "" XFSZ; exec "$0" "$@"')";

/// From now on every write of that process into a file at or past `bytes` fails.
void LimitFileSize(pid_t process, std::uintmax_t bytes);
