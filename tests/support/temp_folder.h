/*
 * Ties a uniquely named directory to the lifetime of an object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A fresh folder that is removed with all in it.
class TempFolder {
public:
    TempFolder() {
        std::string name = std::filesystem::temp_directory_path() / "zelvane-XXXXXX";
        // `mkdtemp` writes the final name over the six X's, so it needs a buffer that it may
        // change.
        if (!mkdtemp(name.data())) throw std::runtime_error("Cannot create " + name);
        path = name;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code `remove_all` reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
