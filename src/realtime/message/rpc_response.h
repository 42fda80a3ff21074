#pragma once

#include <exception>

#include "realtime/codec/codec.h"
#include "realtime/codec/service_description.h"
#include "realtime/frame/rpc_body.h"

namespace Quarn::Rpc::inline Serialize {

/// The outcome of a call: a result, which travels as field 0, or a failure.
struct RpcResponse : Codec {
    /// A failure of `call` for this side's own use. It has no bytes and cannot be sent.
    static RpcResponse FromException(std::exception_ptr exception, const RpcBody& call);

    /// Fills `Body` from the other fields.
    void Encode() override;
    /// Fills `Result`, as the first of `types`, or `Exception` from `Body`.
    void Decode(Types types) override;

    std::optional<RpcBody> Body;
    Value Result;
    std::exception_ptr Exception;
    std::shared_ptr<const MethodInfo> Method;  ///< What produced a reply of this side.
    std::int32_t SeqId = 0;
    std::shared_ptr<ExtendsMessage> ExtMsg;
    std::int32_t ServiceMethodName = 0;
};

}  // namespace Quarn::Rpc::inline Serialize

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

/// What a caller gets back. The reply is decoded when the caller says which type it expects.
class RpcResult {
public:
    explicit RpcResult(std::shared_ptr<RpcResponse> response) : response(std::move(response)) {}

    /// Throws the call's failure: `TransactionTimeoutException`, `DisconnectionException`, the server's
    /// `TApplicationException`, or whatever is wrong with the reply.
    Value GetValue(const RpcType& type) const;
    template <class T>
    T GetValue() const {
        return GetValue(TypeOf<T>()).template As<T>();
    }

    /// Null for an ordinary reply.
    std::exception_ptr GetError() const;
    RpcResponse& GetResponse() const { return *response; }

private:
    void DecodeAs(const RpcType& type) const;

    std::shared_ptr<RpcResponse> response;
};

/// Runs on a pool thread.
using RpcCallback = std::function<void(const RpcResult&)>;

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
