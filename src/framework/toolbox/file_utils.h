#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolbox/resource_manifest.h"

/// Files, paths and manifests. Any thread may use these; what the file system refuses is thrown.
namespace FileUtils {

/// Writes the manifest of the files directly in "StreamingAssets/<path>" of the data folder, into that folder. A file
/// whose whole path contains ".meta", "VersionMD5" or ".xml" is left out.
void CreatMD5XML(std::string_view path);
/// Empty when there is no such file.
ResourceManifest ReadMD5File(const std::filesystem::path& fileName);

/// The MD5 digest in lower case, each byte without its leading zero. Empty when there is no such file.
std::string getFileHash(const std::filesystem::path& filePath);

/// "c" of "a/b/c.png". Throws `std::out_of_range` when it has no extension.
std::string GetFileName(std::string_view path);
/// The second step after one that contains "buildRes", or the one that contains "exp_bytes", whichever marker comes
/// first; the first step without a marker. `parentIndex` has no effect.
std::optional<std::string> GetParentFileName(std::string_view path, int parentIndex);
/// The names of the files directly in a folder, without ".meta". None, after an error in the log, without the folder.
std::optional<std::vector<std::string>> getTopChildFilesName(const std::filesystem::path& path);

}  // namespace FileUtils
