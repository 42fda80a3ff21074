/*
 * Sets the soft and the hard limit together, so that an unprivileged process cannot raise its
 * limit again.
 */
#include "support/file_size_limit.h"

#include <stdexcept>
#include <string>

#include <sys/resource.h>

void LimitFileSize(pid_t process, std::uintmax_t bytes) {
    const rlimit limit{.rlim_cur = bytes, .rlim_max = bytes};
    if (prlimit(process, RLIMIT_FSIZE, &limit, nullptr) != 0) {
        throw std::runtime_error("Cannot limit the file size of process " + std::to_string(process));
    }
}
