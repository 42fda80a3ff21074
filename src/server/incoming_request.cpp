/*
 * Gathers the bytes of one HTTP request until its framing says that it is complete, then plays
 * them back as a stream. Add collects the head, ReadHead chooses from it how the body is measured,
 * and Feed takes the body through the states, with Keep storing the content or only counting it.
 * End closes a body that has no length of its own. Read gives out what has come, and its first
 * call fixes the framing, so it belongs after the last Add.
 */
#include "server/incoming_request.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fmt/format.h>
#include <strings.h>

#include "server/rules.h"

// The rules of reading are the HTTP library's, which reads the request again in the worker: a request is whole where
// the library would stop reading it.
namespace server {
namespace {

constexpr std::size_t kMaxHeadBytes = 64 * 1024;  ///< The library takes a line of the head up to 8 kB.
constexpr std::size_t kMaxLineBytes = 8 * 1024;   ///< Of a chunk's size or a trailer.
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kMadeUp = ' ';

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The sizes are compared first because `name` is a slice of the head without a terminator;
// strncasecmp then stays within it.
bool IsNamed(std::string_view name, const char* expected) {
    return name.size() == std::strlen(expected) && strncasecmp(name.data(), expected, name.size()) == 0;
}

/// Whether the library would read a body after this request line: only a well formed one of these methods has one.
bool HasBody(std::string_view requestLine) {
    if (!requestLine.ends_with(kLineEnd)) return false;
    requestLine.remove_suffix(kLineEnd.size());
    const std::size_t first = requestLine.find(' ');
    const std::size_t last = requestLine.rfind(' ');
    // Two different spaces are needed to part method, target and version: "POST /x" has only one,
    // so first == last and no body is expected.
    if (first == std::string_view::npos || first == last) return false;
    const std::string_view method = requestLine.substr(0, first);
    const std::string_view version = requestLine.substr(last + 1);
    constexpr std::string_view kWithBody[] = {"POST", "PUT", "PATCH", "PRI", "DELETE"};
    return std::ranges::find(kWithBody, method) != std::end(kWithBody) &&
           (version == "HTTP/1.1" || version == "HTTP/1.0");
}

}  // namespace

// A broken request also returns true, as no further bytes can mend it.
bool IncomingRequest::Add(std::string_view bytes) {
    if (state == State::Whole || state == State::Broken) return true;
    received += bytes.size();
    if (state != State::Head) {
        Feed(bytes);
        return state == State::Whole || state == State::Broken;
    }

    // The head ends with the first empty line after the request line.
    const std::size_t searched = head.size();
    head.append(bytes);
    const std::size_t requestLineEnd = head.find('\n');
    if (requestLineEnd == std::string::npos) {
        // A head over the limit counts as whole, which ends the gathering; Read then gives back
        // just the bytes that came.
        if (head.size() > kMaxHeadBytes) state = State::Whole;
        return state == State::Whole;
    }
    // The mark may be split between two calls, so the search goes back two bytes. With "GET /
    // HTTP/1.1\r\n\r" held, `searched` is 17 and the request line ends at 15; a coming "\n"
    // completes the mark at 15, and the head is 18 bytes long. Starting at the request line's own
    // line feed lets a head without headers end too.
    const std::size_t from = std::max(requestLineEnd, searched >= 2 ? searched - 2 : 0);
    const std::size_t end = head.find("\n\r\n", from);
    if (end == std::string::npos) {
        if (head.size() > kMaxHeadBytes) state = State::Whole;
        return state == State::Whole;
    }
    // Copied before the resize cuts it off: what follows the empty line already belongs to the
    // body.
    const std::string body = head.substr(end + 3);
    head.resize(end + 3);
    ReadHead();
    if (state != State::Whole) Feed(body);
    return state == State::Whole || state == State::Broken;
}

void IncomingRequest::ReadHead() {
    const std::size_t requestLineEnd = head.find('\n') + 1;
    if (!HasBody(std::string_view(head).substr(0, requestLineEnd))) {
        state = State::Whole;
        return;
    }
    // Views into `head`, which stays unchanged while they are in use. The first Content-Length
    // counts even when its value is empty, hence the flag; for the other two an empty value gives
    // way to a later one.
    std::string_view encoding, length, expectation;
    bool hasLength = false;
    std::string_view lines = std::string_view(head).substr(requestLineEnd);
    while (!lines.empty()) {
        std::string_view headerLine = lines.substr(0, lines.find('\n') + 1);
        lines.remove_prefix(headerLine.size());
        if (!headerLine.ends_with(kLineEnd)) continue;  // The library passes such lines over.
        headerLine.remove_suffix(kLineEnd.size());
        const std::size_t colon = headerLine.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = headerLine.substr(0, colon);
        const std::string_view value = Trimmed(headerLine.substr(colon + 1));
        if (IsNamed(name, "Transfer-Encoding") && encoding.empty()) encoding = value;
        if (IsNamed(name, "Expect") && expectation.empty()) expectation = value;
        if (IsNamed(name, "Content-Length") && !hasLength) {
            length = value;
            hasLength = true;
        }
    }

    // Chunked framing outranks a Content-Length. Only the bare word counts, in any case; a list
    // such as "gzip, chunked" falls through to the length or to the end of the connection.
    isChunked = encoding.size() == std::strlen("chunked") && strncasecmp(encoding.data(), "chunked", 7) == 0;
    if (isChunked) {
        state = State::ChunkSize;
    } else if (hasLength) {
        // The copy gives strtoull its terminator. Text that is no number yields 0, and so a
        // request without a body.
        left = std::strtoull(std::string(length).c_str(), nullptr, 10);
        state = left == 0 ? State::Whole : State::Length;
    } else {
        state = State::UntilEnd;
    }
    wantsToGoOn = state != State::Whole && expectation == "100-continue";
}

// One piece of bytes may cross several states, hence the loop. "5\r\nhello\r\n0\r\n\r\n" goes
// through ChunkSize, ChunkData with `left` 5, ChunkEnd, ChunkSize, Trailer and Whole. What remains
// after Whole is dropped.
void IncomingRequest::Feed(std::string_view bytes) {
    while (!bytes.empty() && state != State::Whole && state != State::Broken) {
        switch (state) {
            case State::Length:
            case State::ChunkData: {
                const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(left, bytes.size()));
                Keep(bytes.substr(0, taken));
                bytes.remove_prefix(taken);
                left -= taken;
                if (left == 0) state = state == State::Length ? State::Whole : State::ChunkEnd;
                break;
            }
            case State::UntilEnd:
                Keep(bytes);
                bytes = {};
                break;
            case State::ChunkSize:
                if (TakeLine(bytes)) EndOfChunkSize();
                break;
            case State::ChunkEnd:
                if (TakeLine(bytes)) state = line == kLineEnd ? State::ChunkSize : State::Broken;
                break;
            case State::Trailer:
                // The library takes no trailer.
                if (TakeLine(bytes)) state = line == kLineEnd ? State::Whole : State::Broken;
                break;
            default: break;
        }
    }
}

// Either `content` holds all that has come or `madeUp` counts it, never both. With a declared
// length, 1,048,000 bytes held and 1,000 more pass the limit of 1,048,576: `madeUp` becomes
// 1,049,000 and goes on growing with each piece.
void IncomingRequest::Keep(std::string_view bytes) {
    if (state == State::Length && madeUp + content.size() + bytes.size() > rules::kMaxBodyBytes) {
        // Exactly as much as has come, so that a body cut short still reads as one.
        madeUp += content.size() + bytes.size();
        content.clear();
    } else if (madeUp > 0) {
        // Enough to be over the limit.
    } else if (content.size() + bytes.size() > rules::kMaxBodyBytes) {
        // No total was announced here, so one byte over the limit is enough to show that the body
        // is too long.
        madeUp = rules::kMaxBodyBytes + 1;
        content.clear();
    } else {
        content.append(bytes);
    }
}

// A line may come in pieces. The finished one stays in `line` for the caller to examine and is
// cleared by the next call. A line that is too long sets Broken and returns false, so that the
// caller does not overwrite that state.
bool IncomingRequest::TakeLine(std::string_view& bytes) {
    if (!line.empty() && line.back() == '\n') line.clear();
    const std::size_t end = bytes.find('\n');
    const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
    line.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (line.size() > kMaxLineBytes) state = State::Broken;
    return end != std::string_view::npos && state != State::Broken;
}

void IncomingRequest::EndOfChunkSize() {
    char* end = nullptr;
    const unsigned long size = std::strtoul(line.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so "1a;x=y" gives 26. It leaves
    // `end` at the start when there is no digit, and returns ULONG_MAX on overflow.
    if (end == line.c_str() || size == ULONG_MAX) {
        state = State::Broken;
    } else if (size == 0) {
        state = State::Trailer;
    } else {
        left = size;
        state = State::ChunkData;
    }
}

void IncomingRequest::End() {
    // Only a body without a length is completed by the end; a counted one stays unfinished, and
    // Read stops where its bytes stop.
    if (state == State::UntilEnd) state = State::Whole;
}

bool IncomingRequest::TakeWishToGoOn() {
    return std::exchange(wantsToGoOn, false);
}

void IncomingRequest::Frame() {
    isFramed = true;
    const std::uint64_t size = content.size() + madeUp;
    // However many chunks came, one size line covers them all: a body over the limit has 1,048,577
    // bytes and gets "100001\r\n".
    if (isChunked && size > 0) framed = fmt::format("{:x}\r\n", size);
    // The closing chunk is given only to a whole request, so that one cut short or broken also
    // reads as unfinished. An empty body needs the zero chunk alone.
    if (isChunked && state == State::Whole) suffix = size > 0 ? "\r\n0\r\n\r\n" : "0\r\n\r\n";
    madeUpLeft = madeUp;
}

// Each call copies from a single part, so it may return less than `size` before the end. `next`
// counts the bytes given from the stored strings, while the filler is counted down in
// `madeUpLeft`.
std::size_t IncomingRequest::Read(char* data, std::size_t size) {
    if (!isFramed) Frame();
    // In order: the head, a chunk's size, the content, what stands for the rest of it, the end of the chunks.
    const std::array<const std::string*, 3> parts = {&head, &framed, &content};
    std::size_t at = next;
    for (const std::string* part : parts) {
        if (at < part->size()) {
            const std::size_t taken = std::min(size, part->size() - at);
            std::memcpy(data, part->data() + at, taken);
            next += taken;
            return taken;
        }
        at -= part->size();
    }
    if (madeUpLeft > 0) {
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(size, madeUpLeft));
        std::memset(data, kMadeUp, taken);
        madeUpLeft -= taken;
        return taken;
    }
    // The filler never moved `next`, so the suffix begins directly after the content in this
    // count.
    at = next - head.size() - framed.size() - content.size();
    if (at >= suffix.size()) return 0;
    const std::size_t taken = std::min(size, suffix.size() - at);
    std::memcpy(data, suffix.data() + at, taken);
    next += taken;
    return taken;
}

}  // namespace server
