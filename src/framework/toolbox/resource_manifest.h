#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// What a manifest says about one file, as it is written there.
struct ManifestEntry {
    /// Reads the file piece by piece. Throws when it cannot.
    static ManifestEntry Of(const std::filesystem::path& file);
    bool operator==(const ManifestEntry&) const = default;

    /// Sixteen upper-case pairs joined by "-".
    std::string md5;
    /// Bytes, in decimal.
    std::string size;
};

/// The files of one folder by name, in the order in which they were added:
///
///     <Files><File FileName="a.ab" MD5="90-01-..." Size="3"/></Files>
class ResourceManifest {
public:
    static constexpr const char* kFileName = "VersionMD5.xml";

    /// The names of the elements do not matter, and a missing attribute is empty. Throws for what is not XML.
    static ResourceManifest Parse(std::string_view xml);
    std::string Xml() const;

    /// False when the name is taken: its first entry stays.
    bool Add(const std::string& name, ManifestEntry entry);
    const ManifestEntry* Find(const std::string& name) const;

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }

private:
    std::vector<std::pair<std::string, ManifestEntry>> entries;
    std::unordered_map<std::string, std::size_t> places;
};
