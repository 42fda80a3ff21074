#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

/// Whole files. Any thread may use these.
namespace Files {

/// None when the file is missing, is no regular file, cannot be read or holds more than `most` bytes. Neither the open
/// nor a read can wait: a pipe or a device, such as /dev/zero, is refused, and it reads no further than `most`, for a
/// file may grow as it is read.
std::optional<std::string> Read(const std::filesystem::path& file,
                                std::size_t most = std::numeric_limits<std::size_t>::max());

/// Writes beside the file, syncs, then renames, so that a crash leaves the old content or the new one. Creates
/// missing folders. Throws `std::system_error`, naming the file.
void Write(const std::filesystem::path& file, std::string_view content);

/// The same for a file that was written piece by piece: syncs `draft`, then renames it.
void MoveIntoPlace(const std::filesystem::path& draft, const std::filesystem::path& file);

/// `folder / name`, or none when the name is empty, absolute or would leave the folder. For every name that comes
/// from outside.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view name);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace Files
