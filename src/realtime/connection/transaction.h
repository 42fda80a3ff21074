#pragma once

#include "realtime/message/rpc_request.h"
#include "realtime/message/rpc_response.h"

namespace Quarn::Rpc::inline Tcp {

/// One call with its reply, as either of its two sides sees it. Each side refuses the other's steps.
class RpcDuplexTransaction {
public:
    virtual ~RpcDuplexTransaction() = default;

    virtual void SendRequest() = 0;
    virtual void SendResponse(const RpcResponse* response) = 0;
    virtual void RecRequest(RpcBody body) = 0;
    virtual void RecRequest(RpcRequest request) = 0;
    virtual void RecResponse(RpcBody body) = 0;
    virtual void RecResponse(RpcResponse response) = 0;

protected:
    /// Sends a message as one frame in one write. After a failure nothing of it is left to go out with the next.
    static void WriteFrame(TProtocol& proto, ByteView message);
    static Bytes MessageOf(const std::optional<RpcBody>& body);
};

}  // namespace Quarn::Rpc::inline Tcp
