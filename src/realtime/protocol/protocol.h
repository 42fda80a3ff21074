#pragma once

#include <memory>
#include <mutex>

#include "realtime/transport/transport.h"

namespace Quarn::Rpc {

/// The tag in front of a value. A peer may send any other byte too.
enum class TType : std::uint8_t {
    Stop = 0,
    Void = 1,
    Bool = 2,
    Byte = 3,
    Double = 4,
    I16 = 6,
    I32 = 8,
    I64 = 10,
    String = 11,
    Struct = 12,
    Map = 13,
    Set = 14,
    List = 17,
};

enum class TMessageType : std::uint8_t { Call = 1, Reply, Exception, Oneway, Heartbeat };

// The names of structs and fields are for people: the binary protocol does not write them.
struct TStruct {
    std::string Name;
};
struct TField {
    std::string Name;
    TType Type = TType::Stop;
    std::int16_t ID = 0;
};
struct TList {
    TType ElementType = TType::Stop;
    std::int32_t Count = 0;
};
using TSet = TList;
struct TMap {
    TType KeyType = TType::Stop;
    TType ValueType = TType::Stop;
    std::int32_t Count = 0;
};
struct TMessage {
    std::string Name;
    TMessageType Type{};
    std::int32_t SeqID = 0;
};

/// The bytes do not follow the protocol.
struct TProtocolException : RpcError {
    using RpcError::RpcError;
};

/// Writes and reads tagged values on a transport. One thread may read while another writes.
class TProtocol {
public:
    /// The longest binary value, and so the longest frame, that is accepted.
    static constexpr int kMaxLength = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    /// Held while a struct or a container is read; refuses to nest deeper than `kMaxDepth`.
    class Nesting {
    public:
        explicit Nesting(TProtocol& protocol);
        Nesting(const Nesting&) = delete;
        ~Nesting() { --depth; }

    private:
        int& depth;
    };

    explicit TProtocol(std::unique_ptr<TTransport> transport) : Transport(std::move(transport)) {}
    virtual ~TProtocol() = default;

    virtual void WriteMessageBegin(const TMessage& message) = 0;
    virtual void WriteMessageEnd() {}
    virtual void WriteStructBegin(const TStruct&) {}
    virtual void WriteStructEnd() {}
    virtual void WriteFieldBegin(const TField& field) = 0;
    virtual void WriteFieldEnd() {}
    virtual void WriteFieldStop() = 0;
    virtual void WriteMapBegin(const TMap& map) = 0;
    virtual void WriteMapEnd() {}
    virtual void WriteListBegin(const TList& list) = 0;
    virtual void WriteListEnd() {}
    virtual void WriteSetBegin(const TSet& set) = 0;
    virtual void WriteSetEnd() {}
    virtual void WriteBool(bool value) = 0;
    virtual void WriteByte(std::uint8_t value) = 0;
    virtual void WriteI16(std::int16_t value) = 0;
    virtual void WriteI32(std::int32_t value) = 0;
    virtual void WriteI64(std::int64_t value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteString(std::string_view text) { WriteBinary(BytesOf(text)); }
    virtual void WriteBinary(ByteView bytes) = 0;

    virtual TMessage ReadMessageBegin() = 0;
    virtual void ReadMessageEnd() {}
    virtual TStruct ReadStructBegin() { return {}; }
    virtual void ReadStructEnd() {}
    virtual TField ReadFieldBegin() = 0;
    virtual void ReadFieldEnd() {}
    virtual TMap ReadMapBegin() = 0;
    virtual void ReadMapEnd() {}
    virtual TList ReadListBegin() = 0;
    virtual void ReadListEnd() {}
    virtual TSet ReadSetBegin() = 0;
    virtual void ReadSetEnd() {}
    virtual bool ReadBool() = 0;
    virtual std::uint8_t ReadByte() = 0;
    virtual std::int16_t ReadI16() = 0;
    virtual std::int32_t ReadI32() = 0;
    virtual std::int64_t ReadI64() = 0;
    virtual double ReadDouble() = 0;
    virtual std::string ReadString() { return TextOf(ReadBinary()); }
    virtual Bytes ReadBinary() = 0;

    /// Reads a struct, calling `readValue(field)` to consume the value of each field.
    template <class ReadValue>
    void ReadFields(ReadValue readValue) {
        const Nesting nesting{*this};
        ReadStructBegin();
        for (TField field = ReadFieldBegin(); field.Type != TType::Stop; field = ReadFieldBegin()) {
            readValue(field);
            ReadFieldEnd();
        }
        ReadStructEnd();
    }

    /// Throws unless `count` more bytes can be there. For a length or a count that the peer announces.
    void RequireBytes(std::int32_t count) const;

    const std::unique_ptr<TTransport> Transport;
    /// Held by whoever writes a frame, so that frames never interleave.
    std::mutex writeMutex;

private:
    int depth = 0;
};

namespace TProtocolUtil {

/// Consumes one value. A type that it does not know has no bytes.
void Skip(TProtocol& protocol, TType type);

}  // namespace TProtocolUtil

}  // namespace Quarn::Rpc
