#pragma once

#include "realtime/protocol/protocol.h"

namespace Quarn::Rpc {

/// A failure that the server reports in place of a result.
struct TApplicationException : RpcError {
    enum class ExceptionType : std::int32_t {
        Unknown,
        UnknownMethod,
        InvalidMessageType,
        WrongMethodName,
        BadSequenceID,
        MissingResult,
    };

    TApplicationException(ExceptionType type, const std::string& message) : RpcError(message), Type(type) {}

    static TApplicationException Read(TProtocol& iprot);
    void Write(TProtocol& oprot) const;

    ExceptionType Type;
};

}  // namespace Quarn::Rpc
