#include "framework/toolbox/resource_manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/digest.h"

ManifestEntry ManifestEntry::Of(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + file.string());
    return {Md5::Hex(Md5::Of(stream), "-"), std::to_string(std::filesystem::file_size(file))};
}

ResourceManifest ResourceManifest::Parse(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) throw std::runtime_error(fmt::format("The manifest is not XML: {}", result.description()));
    ResourceManifest manifest;
    for (const pugi::xml_node& file : document.document_element()) {
        if (file.type() != pugi::node_element) continue;
        manifest.Add(file.attribute("FileName").value(),
                     {file.attribute("MD5").value(), file.attribute("Size").value()});
    }
    return manifest;
}

std::string ResourceManifest::Xml() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Files");
    for (const auto& [name, entry] : entries) {
        pugi::xml_node file = root.append_child("File");
        file.append_attribute("FileName") = name.c_str();
        file.append_attribute("MD5") = entry.md5.c_str();
        file.append_attribute("Size") = entry.size.c_str();
    }
    std::ostringstream text;
    document.save(text);
    return std::move(text).str();
}

bool ResourceManifest::Add(const std::string& name, ManifestEntry entry) {
    if (!places.emplace(name, entries.size()).second) return false;
    entries.emplace_back(name, std::move(entry));
    return true;
}

const ManifestEntry* ResourceManifest::Find(const std::string& name) const {
    const auto found = places.find(name);
    return found == places.end() ? nullptr : &entries[found->second].second;
}
