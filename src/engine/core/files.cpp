#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Descriptor {
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }

    const int number;
};

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> Files::Read(const fs::path& file, std::size_t most) {
    // Opening a pipe would wait for a writer, and a terminal could become the game's own; what the descriptor is, is
    // asked of the descriptor itself, so that nothing can take the file's place in between.
    const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat kind {};
    if (input.number < 0 || fstat(input.number, &kind) != 0 || !S_ISREG(kind.st_mode)) return std::nullopt;
    // A regular file reads as ever without it, except on a file system that heeds it and would answer "try again".
    if (fcntl(input.number, F_SETFL, fcntl(input.number, F_GETFL) & ~O_NONBLOCK) != 0) return std::nullopt;
    std::string content;
    char chunk[16384];
    for (;;) {
        // One byte past `most` tells a file that is too long.
        const std::size_t room = most - content.size();
        const ssize_t count = read(input.number, chunk, room < sizeof chunk ? room + 1 : sizeof chunk);
        if (count == 0) return content;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) content.append(chunk, count);
        if (content.size() > most) return std::nullopt;
    }
}

void Files::Write(const fs::path& file, std::string_view content) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // A name of its own, so that two writers of one file cannot mix their bytes.
    std::string draft = file.string() + ".XXXXXX";
    const Descriptor output(mkostemp(draft.data(), O_CLOEXEC));
    if (output.number >= 0 && WriteAll(output.number, content) && fsync(output.number) == 0 &&
        rename(draft.c_str(), file.c_str()) == 0) {
        return;
    }
    const int reason = errno;
    if (output.number >= 0) unlink(draft.c_str());
    throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
}

void Files::MoveIntoPlace(const fs::path& draft, const fs::path& file) {
    const Descriptor written(open(draft.c_str(), O_RDONLY | O_CLOEXEC));
    if (written.number >= 0 && fsync(written.number) == 0 && rename(draft.c_str(), file.c_str()) == 0) return;
    const int reason = errno;
    throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
}

std::optional<fs::path> Files::Inside(const fs::path& folder, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.is_absolute() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return folder / relative;
}

fs::path Files::ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}
