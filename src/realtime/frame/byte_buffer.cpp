#include "realtime/frame/byte_buffer.h"

#include <limits>
#include <mutex>
#include <utility>

namespace Quarn::Rpc::inline Serialize {
namespace {

/// The size of a copy of a buffer that has nothing to copy.
constexpr int kBlankSize = 16;
/// Growth doubles a power of two, and the result must still be an int.
constexpr int kMaxGrowth = 1 << 29;

std::mutex poolMutex;
std::vector<ByteBuffer> pool;

std::optional<ByteBuffer> TakeFromPool() {
    std::scoped_lock lock{poolMutex};
    if (pool.empty()) return std::nullopt;
    ByteBuffer last = std::move(pool.back());
    pool.pop_back();
    return last;
}

std::size_t LongestText(ByteBuffer::DataType lenType) {
    switch (lenType) {
        case ByteBuffer::DataType::BYTE: return std::numeric_limits<std::uint8_t>::max();
        case ByteBuffer::DataType::SHORT: return std::numeric_limits<std::int16_t>::max();
        default: return std::numeric_limits<std::int32_t>::max();
    }
}

}  // namespace

ByteBuffer::ByteBuffer(int size) : buf(size), capacity(size) {}

ByteBuffer::ByteBuffer(ByteView bytes)
    : buf(bytes.begin(), bytes.end()), writeIndex(static_cast<int>(bytes.size())), capacity(writeIndex) {}

ByteBuffer ByteBuffer::Allocate(int size, bool fromPool) {
    auto pooled = fromPool ? TakeFromPool() : std::nullopt;
    ByteBuffer buffer = pooled ? std::move(*pooled) : ByteBuffer{size};
    buffer.isPool = fromPool;
    return buffer;
}

ByteBuffer ByteBuffer::Allocate(ByteView bytes, bool fromPool) {
    ByteBuffer buffer = Allocate(static_cast<int>(bytes.size()), fromPool);
    buffer.WriteBytes(bytes);
    return buffer;
}

int ByteBuffer::FixLength(int value) {
    if (value > kMaxGrowth) throw std::length_error("The buffer cannot grow that far");
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(value, 1))));
}

Bytes ByteBuffer::Flip(Bytes bytes) {
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
    return bytes;
}

int ByteBuffer::FixSizeAndReset(int currLen, int futureLen) {
    if (futureLen > currLen) {
        const int doubled = 2 * FixLength(currLen);
        capacity = doubled >= futureLen ? doubled : 2 * FixLength(futureLen);
        buf.resize(capacity);
    }
    return futureLen;
}

void ByteBuffer::WriteBytes(ByteView bytes) {
    if (bytes.empty()) return;
    if (std::ssize(bytes) > std::numeric_limits<int>::max() - writeIndex) {
        throw std::length_error("The buffer cannot grow that far");
    }
    const int end = FixSizeAndReset(static_cast<int>(buf.size()), writeIndex + static_cast<int>(bytes.size()));
    std::ranges::copy(bytes, buf.begin() + writeIndex);
    writeIndex = end;
}

void ByteBuffer::WriteBytes(ByteView bytes, int startIndex, int length) {
    if (length > startIndex) WriteBytes(Slice(bytes, startIndex, std::int64_t{length} - startIndex));
}

void ByteBuffer::Write(const ByteBuffer* other) {
    if (other && other->ReadableBytes() > 0) WriteBytes(other->ToArray());
}

void ByteBuffer::WriteValue(std::int32_t value, DataType type) {
    switch (type) {
        case DataType::BYTE: return WriteByte(static_cast<std::uint8_t>(value));
        case DataType::SHORT: return WriteShort(static_cast<std::int16_t>(value));
        case DataType::LONG: return WriteLong(value);
        default: return WriteInt(value);
    }
}

void ByteBuffer::WriteUTF8String(std::string_view content, DataType lenType) {
    if (content.size() > LongestText(lenType)) throw std::length_error("The text is too long for its length field");
    WriteValue(static_cast<std::int32_t>(content.size()), lenType == DataType::LONG ? DataType::INT : lenType);
    WriteBytes(BytesOf(content));
}

Bytes ByteBuffer::Read(int len) {
    Bytes bytes = Get(readIndex, len);
    readIndex += len;
    return bytes;
}

ByteView ByteBuffer::ReadView(int len) {
    const ByteView bytes = View(readIndex, len);
    readIndex += len;
    return bytes;
}

void ByteBuffer::ReadBytes(std::span<std::uint8_t> disbytes, int disstart, int len) {
    if (len <= 0) return;
    const auto target = Slice(disbytes, disstart, len);
    std::ranges::copy(ReadView(len), target.begin());
}

std::int64_t ByteBuffer::ReadValue(DataType type) {
    switch (type) {
        case DataType::BYTE: return ReadByte();
        case DataType::SHORT: return ReadShort();
        case DataType::INT: return ReadInt();
        case DataType::LONG: return ReadLong();
    }
    return -1;
}

std::string ByteBuffer::ReadUTF8String(DataType lenType) {
    const std::int64_t length = ReadValue(lenType);
    return ReadUTF8String(static_cast<int>(std::clamp<std::int64_t>(length, -1, std::numeric_limits<int>::max())));
}

Bytes ByteBuffer::Get(int index, int len) const {
    const ByteView bytes = View(index, len);
    return Flip({bytes.begin(), bytes.end()});
}

void ByteBuffer::SetReaderIndex(int index) {
    if (index >= 0) readIndex = index;
}

void ByteBuffer::SetWriterIndex(int index) {
    if (index >= 0) writeIndex = index;
}

Bytes ByteBuffer::ToArray() const {
    const ByteView written = View(0, writeIndex);
    return {written.begin(), written.end()};
}

ByteBuffer ByteBuffer::Copy() const {
    if (buf.empty() || ReadableBytes() <= 0) return ByteBuffer{kBlankSize};
    ByteBuffer copy{View(readIndex, ReadableBytes())};
    copy.isPool = isPool;
    return copy;
}

ByteBuffer ByteBuffer::Clone() const {
    return buf.empty() ? ByteBuffer{kBlankSize} : *this;
}

void ByteBuffer::ForEach(const std::function<void(std::uint8_t)>& action) const {
    for (int i = 0; i < ReadableBytes(); ++i) action(GetByte(i));
}

void ByteBuffer::DiscardReadBytes() {
    if (readIndex < 1) return;
    const ByteView kept = View(readIndex, std::ssize(buf) - readIndex);
    buf = Bytes{kept.begin(), kept.end()};
    writeIndex = std::max(writeIndex - readIndex, 0);
    markReadIndex = std::max(markReadIndex - readIndex, 0);
    markWirteIndex -= readIndex;
    if (markWirteIndex < markReadIndex || markWirteIndex < readIndex) markWirteIndex = writeIndex;
    readIndex = 0;
}

void ByteBuffer::Clear() {
    std::ranges::fill(buf, 0);
    readIndex = writeIndex = markReadIndex = markWirteIndex = 0;
    capacity = static_cast<int>(buf.size());
}

void ByteBuffer::Dispose() {
    ByteBuffer spent = std::exchange(*this, ByteBuffer{0});
    if (!spent.isPool) return;
    spent.Clear();
    std::scoped_lock lock{poolMutex};
    if (pool.size() < poolMaxCount) pool.push_back(std::move(spent));
}

}  // namespace Quarn::Rpc::inline Serialize
