#pragma once

#include <filesystem>

/// The claim on a data folder that can be written, for as long as it exists or the process lives. Two copies of the
/// game in one folder would each draw a device id, and write their settings over each other's.
class DataFolderClaim {
public:
    /// Throws `std::runtime_error` with one line for the player.
    explicit DataFolderClaim(const std::filesystem::path& folder);
    DataFolderClaim(const DataFolderClaim&) = delete;
    ~DataFolderClaim();

private:
    int descriptor = -1;
};

/// `$XDG_DATA_HOME/zelvane`. Throws when the environment names no home.
std::filesystem::path DefaultDataFolder();
