#pragma once

#include <stdexcept>
#include <string>

namespace Quarn::Rpc {

/// Base of the library's own failures. Beside them it throws `std::out_of_range` for an index outside a buffer and
/// `std::system_error` for what the operating system reports about a socket.
struct RpcError : std::runtime_error {
    explicit RpcError(const std::string& message = {}) : std::runtime_error(message) {}
};

struct ArgumentNullError : RpcError {
    using RpcError::RpcError;
};
struct NullReferenceError : RpcError {
    using RpcError::RpcError;
};
struct NotSupportedError : RpcError {
    using RpcError::RpcError;
};
struct NotImplementedError : RpcError {
    using RpcError::RpcError;
};
struct InvalidCastError : RpcError {
    using RpcError::RpcError;
};
struct FormatError : RpcError {
    using RpcError::RpcError;
};
struct KeyNotFoundError : RpcError {
    using RpcError::RpcError;
};
struct DuplicateKeyError : RpcError {
    using RpcError::RpcError;
};

/// For a catch block: the message of the failure being handled.
std::string FailureMessage();

/// For a catch block: the failure in full, its type and then its message.
std::string FailureText();

}  // namespace Quarn::Rpc

namespace Quarn::Rpc::inline Tcp::inline Exception {

/// The call's connection was destroyed before the reply came.
struct DisconnectionException : RpcError {
    using RpcError::RpcError;
};

/// The call waited too long for its reply.
struct TransactionTimeoutException : RpcError {
    using RpcError::RpcError;
};

/// A wire struct has no field to write.
struct WriteStructException : RpcError {
    using RpcError::RpcError;
};

/// A result type has no empty value to read a reply into.
struct NotFoundWrapObjectException : RpcError {
    using RpcError::RpcError;
};

}  // namespace Quarn::Rpc::inline Tcp::inline Exception
