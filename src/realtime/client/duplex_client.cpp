/*
 * Routes calls through the one connection held in `conn`, which `Bind` fills on connecting and
 * `Close` empties. Sending goes through `RequireConnection`, whose shared pointer keeps the
 * connection alive for the length of the call even if another thread closes or replaces it. The
 * UDP client also keeps its disconnection handler and gives it to later connections; the TCP
 * client passes it straight to the current one.
 */
#include "realtime/client/duplex_client.h"

#include "realtime/client/waiting_call.h"

namespace Quarn::Rpc {

void DuplexClient::Service(std::string_view serviceMethodName, Arguments args) {
    RequireConnection()->Service(serviceMethodName, std::move(args));
}

void DuplexClient::Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args) {
    RequireConnection()->Invoke(serviceMethodName, std::move(callback), std::move(args));
}

void DuplexClient::Close() {
    // The slot is emptied before the connection is closed, so a later send throws instead of
    // picking up a connection that is ending. Closing again finds null and does nothing.
    if (const auto connection = conn.Set(nullptr)) {
        connection->Close();
        connection->Destroy();
    }
}

std::shared_ptr<RpcConnection> DuplexClient::RequireConnection() const {
    auto connection = conn.Get();
    if (!connection) throw NullReferenceError("The client is not connected");
    return connection;
}

// The two shared clients are never destroyed: callbacks may use them until the library's threads are joined.

RpcDuplexClient& RpcDuplexClient::INSTANCE() {
    static auto& client = *new RpcDuplexClient;
    return client;
}

bool RpcDuplexClient::Connect(const std::string& address, int port) {
    // `Bind` stores the connection before `IsOpen` is asked, so after a false result it is still
    // the current one.
    return Bind<RealRpcConnection>(address, port, RpcConnectionType::DUPLEX)->IsOpen();
}

void RpcDuplexClient::OnDisconnection(Tcp::OnDisconnection handler) {
    CastConnection<RealRpcConnection>(RequireConnection())->SetDisconnectionEvent(std::move(handler));
}

RpcUdpDuplexClient& RpcUdpDuplexClient::Instance() {
    static auto& client = *new RpcUdpDuplexClient;
    return client;
}

bool RpcUdpDuplexClient::Connect(const std::string& address, int port) {
    const auto connection = Bind<UdpRealRpcConnection>(address, port, RpcConnectionType::UDP_DUPLEX);
    if (auto handler = rpcEvent.Get()) connection->SetDisconnectionEvent(std::move(handler));
    return true;
}

void RpcUdpDuplexClient::OnDisconnection(UdpRealRpcConnection::Handler handler) {
    // Stored before `conn` is read, while `Connect` sets `conn` before it reads `rpcEvent`. When
    // both run at once, at least one of them therefore sees the other's change and the handler is
    // not lost.
    rpcEvent.Set(handler);
    if (const auto connection = conn.Get()) {
        CastConnection<UdpRealRpcConnection>(connection)->SetDisconnectionEvent(std::move(handler));
    }
}

std::optional<RpcResult> RpcUdpDuplexClient::InvokeSync(std::string_view serviceMethodName, Arguments args,
                                                        int millisecondTimeout) {
    return InvokeAndWait(*RequireConnection(), serviceMethodName, std::move(args), millisecondTimeout);
}

bool RpcUdpDuplexClient::InvokeSyncTime(std::string_view serviceMethodName, Arguments args, int millisecondTimeout) {
    // Here 0 is the shortest wait, not the endless one.
    return InvokeSync(serviceMethodName, std::move(args), millisecondTimeout == 0 ? 1 : millisecondTimeout).has_value();
}

}  // namespace Quarn::Rpc
