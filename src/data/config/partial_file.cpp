/*
 * Keeps the bytes of an unfinished download on disk, with `length` following the file's size.
 */
#include "data/config/partial_file.h"

#include <stdexcept>

namespace fs = std::filesystem;

PartialFile::PartialFile(const std::string& target) : path(target + kSuffix) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    stream.open(path, std::ios::binary | std::ios::app);
    if (!stream) throw std::runtime_error("cannot write " + path.string());
    length = std::int64_t(fs::file_size(path));
}

void PartialFile::Append(std::string_view bytes) {
    // Flushed before `length` grows, so a failed write throws and is not counted.
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + path.string());
    length += std::ssize(bytes);
}

void PartialFile::Restart() {
    // The stream stays open; in append mode its next write goes to the new end.
    fs::resize_file(path, 0);
    length = 0;
}
