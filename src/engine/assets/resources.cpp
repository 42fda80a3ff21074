/*
 * Finds packaged files under a list of roots and caches what readers make of them, by type and
 * requested path. Load enters null before it calls the reader and fills the entry in afterwards; a
 * failure leaves the null there, so a broken file is reported once for as long as the entry lasts.
 * The roots, cache, handler and outside names are state shared by all these functions.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> roots;
/// Null stands for a resource that is missing, broken or being read, so one that contains itself finds nothing.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
Resources::BrokenHandler onBroken;
std::map<std::string, std::vector<std::string>, std::less<>> fromOutside;

bool IsNamedFromOutside(const std::string& path) {
    // The binary search relies on NamedFromOutside having sorted each list.
    return std::ranges::any_of(fromOutside,
                               [&](const auto& source) { return std::ranges::binary_search(source.second, path); });
}

std::shared_ptr<void> ReadResource(std::string_view request, std::span<const std::string_view> extensions,
                                   Resources::Reader read) {
    const std::size_t hash = request.find('#');
    // "Icons/all#sword" gives the path "Icons/all" and the part "sword". Without a "#", the substr
    // up to npos takes the whole request.
    const std::string path(request.substr(0, hash));
    const std::string part(hash == std::string_view::npos ? "" : request.substr(hash + 1));
    for (const std::string_view extension : extensions) {
        const auto file = Resources::Locate(path + std::string(extension));
        if (!file) continue;
        try {
            auto content = Files::Read(*file);
            if (!content) throw std::runtime_error("cannot be read");
            return read({path, part, extension, std::move(*content)});
        } catch (const std::exception& error) {
            const std::string broken = fmt::format("{}{}: {}", path, extension, error.what());
            IsNamedFromOutside(path) ? Log::Error(broken) : Resources::Broken(broken);
            // A broken file ends the search: the remaining extensions are not tried in its place.
            break;
        }
    }
    return nullptr;
}

}  // namespace

void Resources::AddRoot(fs::path folder) {
    roots.insert(roots.begin(), std::move(folder));
    // The new root may hold a file that hides a cached one or fills a cached null.
    cache.clear();
}

std::optional<fs::path> Resources::Locate(std::string_view name) {
    for (const fs::path& root : roots) {
        std::error_code ignored;
        if (auto file = Files::Inside(root, name); file && fs::is_regular_file(*file, ignored)) return file;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::span<const std::string_view> extensions) {
    // Sorts the paths and merges those that occur in several roots or with several extensions.
    std::set<std::string> paths;
    for (const fs::path& root : roots) {
        const auto start = folder.empty() ? root : Files::Inside(root, folder);
        if (!start) continue;
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(*start, ignored)) {
            const fs::path& file = entry.path();
            if (std::ranges::find(extensions, file.extension().string()) == extensions.end()) continue;
            // Relative to the root and not to `folder`, so that the result can be passed to Load.
            paths.insert(file.lexically_relative(root).replace_extension().generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

void Resources::OnBroken(BrokenHandler handler) {
    onBroken = std::move(handler);
}

void Resources::Broken(const std::string& error) {
    onBroken ? onBroken(error) : Log::Error(error);
}

void Resources::NamedFromOutside(std::string_view source, std::vector<std::string> paths) {
    std::ranges::sort(paths);
    fromOutside.insert_or_assign(std::string(source), std::move(paths));
}

// A count of 1 is the cache's own hold. A null entry counts 0 and stays, so a missing file is not
// searched for again and one being read keeps its entry.
void Resources::UnloadUnused() {
    // Letting one go may free the last hold on another.
    while (std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

void Resources::Clear() {
    cache.clear();
    fromOutside.clear();
    roots.clear();
}

std::shared_ptr<void> Resources::Load(std::type_index type, std::string_view path,
                                      std::span<const std::string_view> extensions, Reader read) {
    // A reader may load other resources and so add to the cache; insertion into a std::map leaves
    // `entry` valid.
    const auto [entry, isNew] = cache.try_emplace({type, std::string(path)});
    if (isNew) entry->second = ReadResource(path, extensions, read);
    return entry->second;
}
