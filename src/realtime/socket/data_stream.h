#pragma once

#include <optional>

#include "realtime/base/bytes.h"

/// Writes and reads the fields of the plain socket's messages, at one shared position. Reading beyond the end, or
/// writing beyond that of a fixed stream, throws `std::out_of_range`.
///
/// `Int` is unsigned, like `UInt`; the signed integers are `SInt`.
class DataStream {
public:
    using Bytes = Quarn::Rpc::Bytes;
    using ByteView = Quarn::Rpc::ByteView;
    enum class SeekOrigin { Begin, Current, End };

    /// An empty stream that grows.
    explicit DataStream(bool isBigEndian) { InitWithMemoryStream(std::nullopt, isBigEndian); }
    /// A fixed stream over the caller's bytes, which must outlive it.
    DataStream(std::span<std::uint8_t> buffer, bool isBigEndian) { InitWithMemoryStream(buffer, isBigEndian); }
    DataStream(std::span<std::uint8_t> buffer, int index, int count, bool isBigEndian)
        : DataStream(Quarn::Rpc::Slice(buffer, index, count), isBigEndian) {}

    void SetBigEndian(bool isBigEndian) { mBEMode = isBigEndian; }
    bool IsBigEndian() const { return mBEMode; }

    std::int64_t Position() const { return position; }
    void SetPosition(std::int64_t value);
    std::int64_t Length() const { return std::ssize(Content()); }
    /// Returns the new position.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    /// The whole content, wherever the position is.
    Bytes ToByteArray() const;
    /// Reading and writing then throw `std::logic_error`.
    void Close() { closed = true; }

    void WriteByte(std::uint8_t value) { Put(value); }
    void WriteUByte(std::uint8_t value) { Put(value); }
    void WriteSByte(std::int8_t value) { Put(value); }
    void WriteInt16(std::uint16_t value) { Put(value); }
    void WriteUInt16(std::uint16_t value) { Put(value); }
    void WriteSInt16(std::int16_t value) { Put(value); }
    void WriteInt32(std::uint32_t value) { Put(value); }
    void WriteUInt32(std::uint32_t value) { Put(value); }
    void WriteSInt32(std::int32_t value) { Put(value); }
    void WriteInt64(std::uint64_t value) { Put(value); }
    void WriteUInt64(std::uint64_t value) { Put(value); }
    void WriteSInt64(std::int64_t value) { Put(value); }
    /// These throw `std::length_error`, writing nothing, when the text's bytes are too many for its count.
    void WriteString8(std::string_view text);
    void WriteString16(std::string_view text);
    void WriteRaw(ByteView bytes);
    void WriteRaw(ByteView bytes, int offset, int count) { WriteRaw(Quarn::Rpc::Slice(bytes, offset, count)); }
    /// Writes a little-endian integer's bytes in the stream's order, into which it turns them in place.
    void WriteInteger(std::span<std::uint8_t> bytes) { WriteRaw(mBEMode ? FlipBytes(bytes) : bytes); }
    static std::span<std::uint8_t> FlipBytes(std::span<std::uint8_t> bytes);

    std::uint8_t ReadByte() { return Take<std::uint8_t>(); }
    std::uint8_t ReadUByte() { return Take<std::uint8_t>(); }
    std::int8_t ReadSByte() { return Take<std::int8_t>(); }
    std::uint16_t ReadInt16() { return Take<std::uint16_t>(); }
    std::uint16_t ReadUInt16() { return Take<std::uint16_t>(); }
    std::int16_t ReadSInt16() { return Take<std::int16_t>(); }
    std::uint32_t ReadInt32() { return Take<std::uint32_t>(); }
    std::uint32_t ReadUInt32() { return Take<std::uint32_t>(); }
    std::int32_t ReadSInt32() { return Take<std::int32_t>(); }
    std::uint64_t ReadInt64() { return Take<std::uint64_t>(); }
    std::uint64_t ReadUInt64() { return Take<std::uint64_t>(); }
    std::int64_t ReadSInt64() { return Take<std::int64_t>(); }
    std::string ReadString8() { return Quarn::Rpc::TextOf(ReadRaw(ReadUByte())); }
    std::string ReadString16() { return Quarn::Rpc::TextOf(ReadRaw(ReadUInt16())); }

private:
    void InitWithMemoryStream(std::optional<std::span<std::uint8_t>> ms, bool isBigEndian);
    ByteView Content() const { return fixed ? ByteView{*fixed} : ByteView{grown}; }
    void RequireOpen() const;
    ByteView ReadRaw(int count);

    template <class Count>
    void WriteCounted(std::string_view text);

    template <class T>
    void Put(T value) {
        auto bytes = Quarn::Rpc::ToBigEndian(value);
        WriteInteger(FlipBytes(bytes));
    }

    template <class T>
    T Take() {
        std::array<std::uint8_t, sizeof(T)> bytes;
        std::ranges::copy(ReadRaw(sizeof(T)), bytes.begin());
        if (!mBEMode) FlipBytes(bytes);
        return Quarn::Rpc::FromBigEndian<T>(bytes);
    }

    std::optional<std::span<std::uint8_t>> fixed;
    Bytes grown;  // The content, unless it is `fixed`.
    std::int64_t position = 0;
    bool mBEMode = false;
    bool closed = false;
};
