#pragma once

#include "realtime/connection/transaction.h"

namespace Quarn::Rpc::inline Tcp {
class RpcConnection;
}

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

/// A call from the server: decoded, invoked and answered on the reading thread, so a method must not wait for a
/// reply on the same connection. A method that fails is not answered.
class RpcDuplexServerTransaction : public RpcDuplexTransaction {
public:
    RpcDuplexServerTransaction(std::shared_ptr<const MethodInfo> method, std::shared_ptr<RpcServiceObject> iface,
                               std::shared_ptr<RpcConnection> conn)
        : Method(std::move(method)), Iface(std::move(iface)), Conn(std::move(conn)) {}
    explicit RpcDuplexServerTransaction(std::shared_ptr<RpcConnection> conn) : Conn(std::move(conn)) {}

    /// These throw when the call cannot be decoded.
    void RecRequest(RpcBody body) override;
    void RecRequest(RpcRequest request) override;
    /// Invokes and answers; failures are logged.
    void InvokeCallback();
    /// Invokes. Nothing for a oneway call.
    std::optional<RpcResponse> GetResponse();
    void SendResponse(const RpcResponse* response) override;

    void SendRequest() override;
    void RecResponse(RpcBody) override { Refuse(); }
    void RecResponse(RpcResponse) override { Refuse(); }

    std::shared_ptr<const MethodInfo> Method;
    std::shared_ptr<RpcServiceObject> Iface;
    RpcRequest Request;
    std::shared_ptr<RpcConnection> Conn;

private:
    [[noreturn]] static void Refuse();
    /// For a catch block.
    std::optional<RpcResponse> FailureResponse() const;
};

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
