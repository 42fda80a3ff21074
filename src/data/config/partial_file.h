#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

/// What has arrived of a file that is being downloaded. It lies beside the file's place. Whatever cannot be written
/// is thrown.
class PartialFile {
public:
    static constexpr const char* kSuffix = ".bmp";

    /// Creates it, and its folders, when it is missing.
    explicit PartialFile(const std::string& target);

    std::int64_t Length() const { return length; }
    void Append(std::string_view bytes);
    /// Drops what has arrived.
    void Restart();

    const std::filesystem::path path;

private:
    std::ofstream stream;
    std::int64_t length = 0;
};
