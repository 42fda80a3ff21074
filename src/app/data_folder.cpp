#include "app/data_folder.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const fs::path& folder, std::string_view reason) {
    throw std::runtime_error(fmt::format(
        "cannot keep the game's files in {}: {}. Choose another folder with --data-dir.", folder.string(), reason));
}

/// Finds out now, and not in the middle of the game, that the folder is read-only or its disk full.
void RequireWritable(const fs::path& folder) {
    constexpr std::size_t kTrialBytes = 256 * 1024;  // About what a first start writes.
    const fs::path trial = folder / ".trial";
    try {
        Files::Write(trial, std::string(kTrialBytes, '\0'));
        fs::remove(trial);
    } catch (const std::system_error& error) {
        Refuse(folder, error.code().message());
    }
}

}  // namespace

DataFolderClaim::DataFolderClaim(const fs::path& folder) {
    RequireWritable(folder);
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A file system that has no locks is no reason not to play.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        Refuse(folder, "another copy of the game is running there");
    }
}

DataFolderClaim::~DataFolderClaim() {
    if (descriptor >= 0) close(descriptor);
}

fs::path DefaultDataFolder() {
    const char* shared = std::getenv("XDG_DATA_HOME");
    if (shared && fs::path(shared).is_absolute()) return fs::path(shared) / "zelvane";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("there is no home folder. Choose a folder with --data-dir.");
    return fs::path(home) / ".local/share/zelvane";
}
