#pragma once

#include <functional>
#include <optional>

#include "realtime/base/bytes.h"

namespace Quarn::Rpc::inline Serialize {

/// A growable big-endian buffer with a read and a write position. Reads are checked against the storage, not against
/// the write position, and throw `std::out_of_range` beyond it.
class ByteBuffer {
public:
    /// The width of a length or value.
    enum class DataType { BYTE = 1, SHORT, INT, LONG };

    static constexpr std::size_t poolMaxCount = 200;

    explicit ByteBuffer(int size);
    explicit ByteBuffer(ByteView bytes);

    /// A pooled buffer has whatever size it had before, and goes back to the pool through `Dispose`.
    static ByteBuffer Allocate(int size, bool fromPool = false);
    static ByteBuffer Allocate(ByteView bytes, bool fromPool = false);

    /// The next power of two at or above `value`.
    static int FixLength(int value);
    /// Between the machine's byte order and the buffer's.
    static Bytes Flip(Bytes bytes);
    /// Grows storage of `currLen` bytes so that it holds `futureLen`, which it returns.
    int FixSizeAndReset(int currLen, int futureLen);

    void WriteBytes(ByteView bytes);
    void WriteBytes(ByteView bytes, int length) { WriteBytes(bytes, 0, length); }
    /// Here `length` is the index at which to stop, not a count.
    void WriteBytes(ByteView bytes, int startIndex, int length);
    /// Appends all that `other` has written, read or not, unless it has nothing left to read.
    void Write(const ByteBuffer* other);
    void WriteByte(std::uint8_t value) { Append(value); }
    void WriteShort(std::int16_t value) { Append(value); }
    void WriteUshort(std::uint16_t value) { Append(value); }
    void WriteInt(std::int32_t value) { Append(value); }
    void WriteUint(std::uint32_t value) { Append(value); }
    void WriteLong(std::int64_t value) { Append(value); }
    void WriteUlong(std::uint64_t value) { Append(value); }
    void WriteFloat(float value) { Append(value); }
    void WriteDouble(double value) { Append(value); }
    void WriteChar(char16_t value) { Append(value); }
    void WriteBoolean(bool value) { Append(value); }
    void WriteValue(std::int32_t value, DataType type);
    /// Throws `std::length_error`, writing nothing, when the length does not fit `lenType`.
    void WriteUTF8String(std::string_view content, DataType lenType);
    void WriteUTF(std::string_view content) { WriteUTF8String(content, DataType::SHORT); }

    /// `len` bytes as one number in the machine's order.
    Bytes Read(int len);
    /// The next `len` bytes as they are stored; valid until the buffer changes.
    ByteView ReadView(int len);
    void ReadBytes(std::span<std::uint8_t> disbytes, int disstart, int len);
    std::uint8_t ReadByte() { return Take<std::uint8_t>(); }
    std::int16_t ReadShort() { return Take<std::int16_t>(); }
    std::uint16_t ReadUshort() { return Take<std::uint16_t>(); }
    std::int32_t ReadInt() { return Take<std::int32_t>(); }
    std::uint32_t ReadUint() { return Take<std::uint32_t>(); }
    std::int64_t ReadLong() { return Take<std::int64_t>(); }
    std::uint64_t ReadUlong() { return Take<std::uint64_t>(); }
    float ReadFloat() { return Take<float>(); }
    double ReadDouble() { return Take<double>(); }
    char16_t ReadChar() { return Take<char16_t>(); }
    bool ReadBoolean() { return ReadByte() != 0; }
    /// -1, reading nothing, for a type that is none of the four.
    std::int64_t ReadValue(DataType type);
    std::string ReadUTF8String(int len) { return TextOf(ReadView(len)); }
    std::string ReadUTF8String(DataType lenType);
    std::string ReadUTF() { return ReadUTF8String(DataType::SHORT); }

    /// These read at an index, by default the read position, and do not move.
    using Index = std::optional<int>;
    Bytes Get(int index, int len) const;
    std::uint8_t GetByte(Index index = {}) const { return At<std::uint8_t>(index); }
    std::int16_t GetShort(Index index = {}) const { return At<std::int16_t>(index); }
    std::uint16_t GetUshort(Index index = {}) const { return At<std::uint16_t>(index); }
    std::int32_t GetInt(Index index = {}) const { return At<std::int32_t>(index); }
    std::uint32_t GetUint(Index index = {}) const { return At<std::uint32_t>(index); }
    std::int64_t GetLong(Index index = {}) const { return At<std::int64_t>(index); }
    std::uint64_t GetUlong(Index index = {}) const { return At<std::uint64_t>(index); }
    float GetFloat(Index index = {}) const { return At<float>(index); }
    double GetDouble(Index index = {}) const { return At<double>(index); }
    char16_t GetChar(Index index = {}) const { return At<char16_t>(index); }
    bool GetBoolean(Index index = {}) const { return GetByte(index) != 0; }

    int ReadableBytes() const { return writeIndex - readIndex; }
    int Capacity() const { return capacity; }
    int ReaderIndex() const { return readIndex; }
    int WriterIndex() const { return writeIndex; }
    /// A negative index is ignored.
    void SetReaderIndex(int index);
    void SetWriterIndex(int index);
    void MarkReaderIndex() { markReadIndex = readIndex; }
    void ResetReaderIndex() { readIndex = markReadIndex; }
    void MarkWriterIndex() { markWirteIndex = writeIndex; }
    void ResetWriterIndex() { writeIndex = markWirteIndex; }

    /// All that has been written, read or not.
    Bytes ToArray() const;
    /// A buffer of just the readable bytes.
    ByteBuffer Copy() const;
    /// A buffer with the same storage and positions.
    ByteBuffer Clone() const;
    /// Visits as many bytes as are readable, but from the start of the storage.
    void ForEach(const std::function<void(std::uint8_t)>& action) const;

    void DiscardReadBytes();
    void Clear();
    void Dispose();

private:
    ByteView View(std::int64_t index, std::int64_t len) const { return Slice(ByteView{buf}, index, len); }

    template <class T>
    void Append(T value) {
        WriteBytes(ToBigEndian(value));
    }
    template <class T>
    T Take() {
        return FromBigEndian<T>(ReadView(sizeof(T)));
    }
    template <class T>
    T At(Index index) const {
        return FromBigEndian<T>(View(index.value_or(readIndex), sizeof(T)));
    }

    Bytes buf;
    int readIndex = 0;
    int writeIndex = 0;
    int markReadIndex = 0;
    int markWirteIndex = 0;
    int capacity = 0;
    bool isPool = false;
};

}  // namespace Quarn::Rpc::inline Serialize
