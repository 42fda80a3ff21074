/*
 * Declares the binary form of the protocol, in which nearly every operation reduces to Put or Take
 * on a fixed-size value. Lengths, counts and ids are such values too, so byte order and the read
 * budget are handled in one place for all of them. Only the contents of binary values go another
 * way, through WriteBinary and ReadBytes.
 */
#pragma once

#include "realtime/protocol/protocol.h"

namespace Quarn::Rpc {

/// Values as big-endian bytes; a field as its type, its id and its value.
///
/// The strict settings concern message envelopes only, which calls do not use: their head takes that place.
class TBinaryProtocol : public TProtocol {
public:
    // Makes protocols that share one pair of strict settings. By default both envelope forms can
    // be read, while the versioned one is written.
    struct Factory {
        std::unique_ptr<TProtocol> GetProtocol(std::unique_ptr<TTransport> trans) const {
            return std::make_unique<TBinaryProtocol>(std::move(trans), strictRead, strictWrite);
        }

        bool strictRead = false;
        bool strictWrite = true;
    };

    explicit TBinaryProtocol(std::unique_ptr<TTransport> trans, bool strictRead = false, bool strictWrite = true)
        : TProtocol(std::move(trans)), strictRead(strictRead), strictWrite(strictWrite) {}

    /// From now on, reading more than `length` bytes in all fails.
    void SetReadLength(int length) { readBudget = length; }

    void WriteMessageBegin(const TMessage& message) override;
    void WriteFieldBegin(const TField& field) override;
    void WriteFieldStop() override { Put(TType::Stop); }
    void WriteMapBegin(const TMap& map) override;
    void WriteListBegin(const TList& list) override;
    // TSet is the same type as TList, so a set has the same header: element tag, then count.
    void WriteSetBegin(const TSet& set) override { WriteListBegin(set); }
    void WriteBool(bool value) override { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) override { Put(value); }
    void WriteI16(std::int16_t value) override { Put(value); }
    void WriteI32(std::int32_t value) override { Put(value); }
    void WriteI64(std::int64_t value) override { Put(value); }
    void WriteDouble(double value) override { Put(value); }
    void WriteBinary(ByteView bytes) override;

    TMessage ReadMessageBegin() override;
    TField ReadFieldBegin() override;
    // A braced list is evaluated from left to right, so key tag, value tag and count are taken in
    // the order WriteMapBegin puts them. Function arguments would not promise that order.
    TMap ReadMapBegin() override { return {Take<TType>(), Take<TType>(), ReadI32()}; }
    TList ReadListBegin() override { return {Take<TType>(), ReadI32()}; }
    TSet ReadSetBegin() override { return ReadListBegin(); }
    // Only the byte 1 is true; 0, 2 and 255 all read as false.
    bool ReadBool() override { return ReadByte() == 1; }
    std::uint8_t ReadByte() override { return Take<std::uint8_t>(); }
    std::int16_t ReadI16() override { return Take<std::int16_t>(); }
    std::int32_t ReadI32() override { return Take<std::int32_t>(); }
    std::int64_t ReadI64() override { return Take<std::int64_t>(); }
    double ReadDouble() override { return Take<double>(); }
    // The length comes from the peer and is checked in ReadBytes before memory is taken.
    Bytes ReadBinary() override { return ReadBytes(ReadI32()); }

private:
    // Also takes the one-byte enums, so a tag such as TType::Stop goes out as a single byte.
    template <class T>
    void Put(T value) {
        Transport->Write(ToBigEndian(value));
    }

    template <class T>
    T Take() {
        std::array<std::uint8_t, sizeof(T)> bytes;
        // Charged first, so an exhausted budget throws before any byte leaves the transport.
        Spend(sizeof(T));
        Transport->ReadAll(bytes, 0, sizeof(T));
        return FromBigEndian<T>(bytes);
    }

    Bytes ReadBytes(std::int32_t length);
    void Spend(int length);

    const bool strictRead;
    const bool strictWrite;
    // Empty means no limit. It counts down over all reads together, unlike kMaxLength, which
    // bounds each value, and it is signed so that an overdraft shows as a negative number.
    std::optional<std::int64_t> readBudget;
};

}  // namespace Quarn::Rpc
