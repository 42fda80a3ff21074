#pragma once

#include <memory>

#include "realtime/protocol/protocol.h"

namespace Quarn::Rpc::inline Serialize {

/// What a message is about: the method, the kind of message, and the id that pairs a reply with its call.
struct RpcHead {
    /// Encodes the head into `Binary`.
    const Bytes& makeToBinary();
    std::string ToString() const;

    std::int32_t ServiceMethodName = 0;  ///< See `Utils::StringHashCode`.
    TMessageType Type{};
    std::int32_t Seqid = 0;
    Bytes Binary;
};

/// One message. On the wire it is a frame, all numbers big-endian:
///
///     frame length (4) | head length (4) | hash (4) type (1) seqid (4) reserved (4) | body length (4) | body
struct RpcBody {
    static RpcBody NewEmpty() { return {}; }
    /// Parses what follows the frame length.
    static RpcBody FromBuffer(ByteView message);
    /// A protocol that collects what is written; its transport's `GetBuffer` has the result.
    static std::unique_ptr<TProtocol> GetOutProtocol();
    /// A protocol that reads `bytes`, which must outlive it.
    static std::unique_ptr<TProtocol> GetInProtocol(ByteView bytes);

    /// What follows the frame length. The head must have been encoded.
    Bytes ToBinary() const;

    RpcHead Head;
    Bytes Binary;
};

/// Room for routing details. Calls accept one, and it never travels.
struct ExtendsMessage {
    Bytes Binary;
    std::string Generic;
    std::string Address;
    std::string FromName;
    std::string ToName;
};

}  // namespace Quarn::Rpc::inline Serialize
