/*
 * Moves raw bytes and counted texts in and out of a fixed or growing buffer, and keeps the shared
 * position in range. Typed reads and writes end in ReadRaw and WriteRaw, which refuse a closed
 * stream and advance the position only after success.
 */
#include "realtime/socket/data_stream.h"

#include <limits>

using Quarn::Rpc::Slice;

void DataStream::InitWithMemoryStream(std::optional<std::span<std::uint8_t>> ms, bool isBigEndian) {
    fixed = ms;
    mBEMode = isBigEndian;
}

void DataStream::SetPosition(std::int64_t value) {
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("The position is outside any stream");
    }
    position = value;
}

std::int64_t DataStream::Seek(std::int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Begin: SetPosition(offset); break;
        case SeekOrigin::Current: SetPosition(position + offset); break;
        // The offset is added to the length, so -4 on a stream of 10 bytes gives position 6.
        case SeekOrigin::End: SetPosition(Length() + offset); break;
    }
    return position;
}

DataStream::Bytes DataStream::ToByteArray() const {
    const ByteView content = Content();
    return {content.begin(), content.end()};
}

// Count is the type of the length prefix and measures bytes, not characters. An 8-bit count allows
// 255; 256 throws before the prefix is written, where the cast would have made it 0.
template <class Count>
void DataStream::WriteCounted(std::string_view text) {
    if (text.size() > std::numeric_limits<Count>::max()) throw std::length_error("The text is too long for its count");
    Put(static_cast<Count>(text.size()));
    WriteRaw(Quarn::Rpc::BytesOf(text));
}

void DataStream::WriteString8(std::string_view text) {
    WriteCounted<std::uint8_t>(text);
}

void DataStream::WriteString16(std::string_view text) {
    WriteCounted<std::uint16_t>(text);
}

void DataStream::WriteRaw(ByteView bytes) {
    RequireOpen();
    const std::int64_t count = std::ssize(bytes);
    // Grows only by what is missing: 4 bytes at position 2 of a 5-byte stream make it 6 long. This
    // comes before the span is taken, since resizing may move the storage.
    if (!fixed && position + count > Length()) grown.resize(position + count);
    std::ranges::copy(bytes, Slice(fixed.value_or(grown), position, count).begin());
    position += count;
}

// Reverses in place and returns the same span. Put flips to little-endian and WriteInteger flips
// back for a big-endian stream, so 0x0102 lands as 01 02 there and as 02 01 otherwise.
std::span<std::uint8_t> DataStream::FlipBytes(std::span<std::uint8_t> bytes) {
    std::ranges::reverse(bytes);
    return bytes;
}

void DataStream::RequireOpen() const {
    if (closed) throw std::logic_error("The stream is closed");
}

// The view points into the stream's own content, so it must be copied before a write can move
// that.
DataStream::ByteView DataStream::ReadRaw(int count) {
    RequireOpen();
    const ByteView bytes = Slice(Content(), position, count);
    position += count;
    return bytes;
}
