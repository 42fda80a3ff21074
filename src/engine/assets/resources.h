#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// A packaged file as the reader of a resource type gets it.
struct ResourceFile {
    std::string path;            ///< As asked for, without extension or part.
    std::string part;            ///< What followed a "#" in the request; mostly empty.
    std::string_view extension;  ///< With its dot.
    std::string content;

    /// The last step of the path.
    std::string Name() const { return path.substr(path.rfind('/') + 1); }
};

/// The packaged content, by path without extension. A resource type T has
///
///     static constexpr std::string_view kExtensions[];
///     static std::shared_ptr<T> Read(const ResourceFile& file);  // throws when the file is broken
///
/// Main thread only, except `Locate` once the roots are set.
namespace Resources {

/// Adds a folder that is searched before those added earlier.
void AddRoot(std::filesystem::path folder);
/// The packaged file of that name, extension included. No name leads out of the roots.
std::optional<std::filesystem::path> Locate(std::string_view name);
/// The paths of the files with one of the extensions in and below `folder`, sorted.
std::vector<std::string> List(std::string_view folder, std::span<const std::string_view> extensions);

/// Takes the error of each broken file in place of the log, but for those that data from outside names; empty gives it
/// back to the log. For a program whose own files must all load.
using BrokenHandler = std::function<void(const std::string& error)>;
void OnBroken(BrokenHandler handler);
/// Tells that handler, or else the log, of a file that is broken, or that is needed and missing.
void Broken(const std::string& error);
/// Takes the paths that data from outside names, such as a table from a server, in place of those that `source` named
/// before. A broken file at one of them is the log's, never that handler's: it is no file of the program's own.
void NamedFromOutside(std::string_view source, std::vector<std::string> paths);

/// Forgets what nothing but the cache holds.
void UnloadUnused();
/// Forgets everything, the roots too: the loop's last act.
void Clear();

using Reader = std::shared_ptr<void> (*)(const ResourceFile&);
std::shared_ptr<void> Load(std::type_index type, std::string_view path, std::span<const std::string_view> extensions,
                           Reader read);

/// Shared and cached. Null when missing; a broken one is null too, after one error in the log or `OnBroken`'s.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    const Reader read = [](const ResourceFile& file) -> std::shared_ptr<void> { return T::Read(file); };
    return std::static_pointer_cast<T>(Load(typeid(T), path, T::kExtensions, read));
}

}  // namespace Resources
