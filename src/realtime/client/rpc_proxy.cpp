/*
 * Looks up the connection for its address and port on each call, then sends through it, either
 * with a callback or by waiting for the result.
 */
#include "realtime/client/rpc_proxy.h"

#include "realtime/client/waiting_call.h"
#include "realtime/connection/connection_manager.h"
#include "realtime/connection/tcp_connection.h"

namespace Quarn::Rpc::inline Tcp::inline Client::inline Simplex {

void RpcProxy::Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args) const {
    Connection()->Invoke(serviceMethodName, std::move(callback), std::move(args));
}

RpcResult RpcProxy::InvokeSync(std::string_view serviceMethodName, Arguments args) const {
    // With a limit of 0 the wait ends only once a result is there, so `value()` has one to return.
    return InvokeAndWait(*Connection(), serviceMethodName, std::move(args), 0).value();
}

std::shared_ptr<RpcConnection> RpcProxy::Connection() const {
    return CastConnection<RealRpcConnection>(
        RpcConnectionManager::INSTANCE().GetConnection(address, port, RpcConnectionType::SIMPLEX));
}

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Simplex
