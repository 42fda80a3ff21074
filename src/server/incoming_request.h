#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

/// The bytes of one HTTP request as they arrive, until they make a whole one, so that a worker is only given a
/// request that it can answer at once. It keeps the head and at most one byte more of the content than a body may
/// have; Read gives the request back in a form that reads as the client sent it, with the content of a longer body
/// made up, as nobody reads it.
class IncomingRequest {
public:
    /// Takes the bytes that have arrived and returns whether the request is whole. Bytes after its end are ignored.
    bool Add(std::string_view bytes);
    /// The client sends no more. A body without a length ends here.
    void End();

    bool IsWhole() const { return state == State::Whole; }
    /// Its framing cannot be read: the request is as whole as it will ever be, and reading it fails at the end.
    bool IsBroken() const { return state == State::Broken; }
    /// Nothing has arrived.
    bool IsEmpty() const { return received == 0; }
    /// Whether the client waits to be told to go on before it sends the body. True once.
    bool TakeWishToGoOn();

    /// Copies the next bytes of the request as it has come so far; 0 at its end.
    std::size_t Read(char* data, std::size_t size);

private:
    enum class State { Head, Length, UntilEnd, ChunkSize, ChunkData, ChunkEnd, Trailer, Whole, Broken };

    void ReadHead();
    void Feed(std::string_view bytes);
    void Keep(std::string_view content);
    /// Takes bytes into `line` up to a line feed; returns whether the line is complete.
    bool TakeLine(std::string_view& bytes);
    void EndOfChunkSize();
    /// The content as the worker reads it: a chunked body comes as one chunk.
    void Frame();

    State state = State::Head;
    std::uint64_t received = 0;
    std::string head;
    std::string content;
    std::uint64_t madeUp = 0;  // Content bytes that stand for what was over the limit.
    std::uint64_t left = 0;    // Of the body's length, or of the chunk.
    bool isChunked = false;
    bool wantsToGoOn = false;
    std::string line;

    std::string framed;  // What Read gives; made at its first call.
    bool isFramed = false;
    std::size_t next = 0;
    std::uint64_t madeUpLeft = 0;
    std::string suffix;
};

}  // namespace server
