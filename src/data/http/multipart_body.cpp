/*
 * Builds a multipart/form-data body as a queue of streams and hands it out piece by piece. The
 * constructor queues everything: a header and value for each field, a header and an open stream
 * for each file, then the closing boundary. AddText and AddFile add to the total length as they
 * queue, so Length is final before the first Read. Read empties the queue from the front, so a
 * body can be sent once.
 */
#include "data/http/multipart_body.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <iconv.h>

#include "framework/time/clock.h"

namespace ClientCore {
namespace {

constexpr std::size_t kPieceBytes = 4096;

std::string Encoded(std::string text, const std::string& encoding) {
    const iconv_t converter = iconv_open(encoding.c_str(), "UTF-8");
    if (converter == iconv_t(-1)) throw std::invalid_argument("Not an encoding: " + encoding);
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);

    // Room for four bytes per input byte, plus four for a mark some encodings put in front. iconv
    // lowers `room` as it writes: "abc" gets 16 bytes, and if 8 are left over, the text is cut to
    // 8.
    std::string bytes(4 * (text.size() + 1), '\0');
    char *from = text.data(), *to = bytes.data();
    std::size_t unread = text.size(), room = bytes.size();
    if (iconv(converter, &from, &unread, &to, &room) == std::size_t(-1)) {
        throw std::invalid_argument("A field or a file's name cannot be written in " + encoding);
    }
    bytes.resize(bytes.size() - room);
    return bytes;
}

}  // namespace

MultipartBody::MultipartBody(const WebHeaders& fields, const std::vector<std::filesystem::path>& files,
                             const std::string& encoding)
    : boundary(fmt::format("---------------------------{:x}", Clock::LocalTicks())) {
    const auto beginPart = [&](const std::string& rest) {
        // The leading line break ends the content of the part before. Header and value are encoded
        // together, the boundary line is not.
        AddText("\r\n--" + boundary + "\r\n" + Encoded("Content-Disposition: form-data; " + rest, encoding));
    };
    for (const auto& [name, value] : fields) beginPart(fmt::format("name=\"{}\"\r\n\r\n{}", name, value));
    for (int index = 0; const std::filesystem::path& file : files) {
        beginPart(fmt::format("name=\"file{}\"; filename=\"{}\"\r\nContent-Type: application/octet-stream\r\n\r\n",
                              index++, file.filename().string()));
        AddFile(file);
    }
    AddText("\r\n--" + boundary + "--\r\n");
}

// A part stays in front until a read of it yields nothing. A 5000-byte file read with a large
// buffer gives 4096, then 904; the next call gets 0, drops it and goes on to the next part. The
// buffer must not be empty, since a read of 0 bytes also counts as a part's end.
std::size_t MultipartBody::Read(std::span<char> buffer) {
    for (; !unsent.empty(); unsent.pop_front()) {
        std::istream& part = *unsent.front();
        part.read(buffer.data(), std::streamsize(std::min(buffer.size(), kPieceBytes)));
        // A short last piece sets the fail and end flags too, so only bad() tells a real read
        // error.
        if (part.bad()) throw std::runtime_error("A file of the upload cannot be read");
        if (part.gcount() > 0) return std::size_t(part.gcount());
    }
    return 0;
}

void MultipartBody::AddText(std::string bytes) {
    length += std::ssize(bytes);
    unsent.push_back(std::make_unique<std::istringstream>(std::move(bytes)));
}

void MultipartBody::AddFile(const std::filesystem::path& file) {
    // The size is taken now but the bytes are read later, so the file must keep its size until it
    // is sent.
    length += std::int64_t(std::filesystem::file_size(file));
    unsent.push_back(std::make_unique<std::ifstream>(file, std::ios::binary));
    if (!*unsent.back()) throw std::runtime_error("cannot read " + file.string());
}

}  // namespace ClientCore
