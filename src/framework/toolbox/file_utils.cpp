/*
 * Builds and reads manifests of a folder's files, hashes files and takes names out of paths. The
 * folder functions share FilesIn, and whole files are read through ContentOf, which turns a failed
 * read into an exception. The path functions work on the text alone and don't touch the disk.
 */
#include "framework/toolbox/file_utils.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMeta = ".meta";
constexpr std::string_view kUnlisted[] = {kMeta, "VersionMD5", ".xml"};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // Does not descend into subfolders, and the order of the entries is unspecified.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

std::string ContentOf(const fs::path& file) {
    std::optional<std::string> content = Files::Read(file);
    if (!content) throw std::runtime_error("cannot read " + file.string());
    return std::move(*content);
}

}  // namespace

void FileUtils::CreatMD5XML(std::string_view path) {
    const fs::path folder = Engine::DataFolder() / fmt::format("StreamingAssets/{}", path);
    ResourceManifest manifest;
    for (const fs::path& file : FilesIn(folder)) {
        if (std::ranges::any_of(kUnlisted, [&](auto mark) { return Contains(file.native(), mark); })) continue;
        if (!manifest.Add(file.filename(), ManifestEntry::Of(file))) {
            Log::Warning("<Two File has the same name> name = " + file.string());
        }
    }
    Files::Write(folder / ResourceManifest::kFileName, manifest.Xml());
}

ResourceManifest FileUtils::ReadMD5File(const fs::path& fileName) {
    // A missing file gives an empty manifest, but one that exists and cannot be read throws.
    return fs::is_regular_file(fileName) ? ResourceManifest::Parse(ContentOf(fileName)) : ResourceManifest{};
}

std::string FileUtils::getFileHash(const fs::path& filePath) {
    // Bytes are not padded: 0a ff becomes "aff". The text can be shorter than 32 characters, so
    // compare it only with hashes written the same way.
    if (fs::exists(filePath)) return fmt::format("{:x}", fmt::join(Md5::Of(ContentOf(filePath)), ""));
    fmt::print("Could not find file \"{}\"\n", filePath.string());
    return "";
}

std::string FileUtils::GetFileName(std::string_view path) {
    // Backslashes count only when there is no slash. Without either, rfind gives npos, and npos +
    // 1 wraps to 0, which keeps the whole text.
    const std::string_view name = path.substr(path.rfind(Contains(path, "/") ? '/' : '\\') + 1);
    if (!Contains(name, ".")) throw std::out_of_range(fmt::format("{} has no extension", path));
    // Only the last extension goes: "c.tar.gz" gives "c.tar".
    return std::string(name.substr(0, name.rfind('.')));
}

std::optional<std::string> FileUtils::GetParentFileName(std::string_view path, int) {
    std::vector<std::string> steps;
    // The added slash makes even an empty path yield one empty step, so steps.front() below is
    // valid.
    std::istringstream rest{std::string(path) + '/'};
    for (std::string step; std::getline(rest, step, '/');) steps.push_back(step);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // "x/buildRes/ui/icons/a.png" gives "icons". With fewer than two steps after the marker
        // the result is empty, and the search does not go on.
        if (Contains(steps[i], "buildRes")) return i + 2 < steps.size() ? std::optional(steps[i + 2]) : std::nullopt;
        if (Contains(steps[i], "exp_bytes")) return steps[i];
    }
    return steps.front();
}

std::optional<std::vector<std::string>> FileUtils::getTopChildFilesName(const fs::path& path) {
    if (!fs::is_directory(path)) {
        Log::Error("getTopChildFilesName  path not Exists!");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const fs::path& file : FilesIn(path)) {
        std::string& name = names.emplace_back(file.filename());
        if (!name.ends_with(kMeta)) continue;
        // Removes every occurrence, not just the ending: "a.meta.png.meta" gives "a.png". A file
        // and its ".meta" companion therefore both appear under the same name.
        for (std::size_t at = 0; (at = name.find(kMeta, at)) != std::string::npos;) name.erase(at, kMeta.size());
    }
    return names;
}
