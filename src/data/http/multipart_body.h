#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/web_request.h"

namespace ClientCore {

/// The body of an upload. Its files are read while it is sent, so their size does not matter.
class MultipartBody {
public:
    /// Throws when a file cannot be opened or a text cannot be written in the encoding.
    MultipartBody(const WebHeaders& fields, const std::vector<std::filesystem::path>& files,
                  const std::string& encoding);

    std::string ContentType() const { return "multipart/form-data; boundary=" + boundary; }
    std::int64_t Length() const { return length; }
    /// Fills the buffer with what comes next and returns how much that is, 0 at the end.
    std::size_t Read(std::span<char> buffer);

private:
    void AddText(std::string bytes);
    void AddFile(const std::filesystem::path& file);

    const std::string boundary;
    std::deque<std::unique_ptr<std::istream>> unsent;
    std::int64_t length = 0;
};

}  // namespace ClientCore
