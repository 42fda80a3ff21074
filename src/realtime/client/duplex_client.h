#pragma once

#include "realtime/connection/connection_manager.h"
#include "realtime/connection/tcp_connection.h"
#include "realtime/connection/udp_connection.h"

namespace Quarn::Rpc {

/// What the TCP and the UDP client share: one connection at a time, and one service for the server to call. Any
/// thread may send. Without a connection, sending throws `NullReferenceError`.
class DuplexClient {
public:
    DuplexClient(const DuplexClient&) = delete;

    void Init(RpcConnectionManager& manager) { connManager = &manager; }
    /// Serves this object in place of the one before. Its methods run on the reading thread.
    void Callback(const std::shared_ptr<RpcServiceObject>& service) { dispatcher->Regist(service); }

    /// A oneway call.
    void Service(std::string_view serviceMethodName, Arguments args = {});
    /// A call; see `RpcConnection::Invoke`.
    void Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args = {});

    /// Fails the waiting calls.
    void Close();

protected:
    DuplexClient() = default;
    ~DuplexClient() = default;

    template <class Kind>
    std::shared_ptr<Kind> Bind(const std::string& address, int port, RpcConnectionType type) {
        const auto connection = CastConnection<Kind>(connManager->GetConnection(address, port, type, dispatcher));
        connection->SetDispatcher(dispatcher);
        conn.Set(connection);
        return connection;
    }
    std::shared_ptr<RpcConnection> RequireConnection() const;

    Synced<std::shared_ptr<RpcConnection>> conn;

private:
    const std::shared_ptr<ServiceDispatcher> dispatcher = std::make_shared<ServiceDispatcher>();
    RpcConnectionManager* connManager = &RpcConnectionManager::INSTANCE();
};

}  // namespace Quarn::Rpc

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

class RpcDuplexClient : public DuplexClient {
public:
    static RpcDuplexClient& INSTANCE();

    /// Throws when the server cannot be reached; false when the connection has already ended.
    bool Connect(const std::string& address, int port);
    /// For the current connection, which there must be.
    void OnDisconnection(Tcp::OnDisconnection handler);
};

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex

namespace Quarn::Rpc::inline Udp::inline Client::inline Duplex {

class RpcUdpDuplexClient : public DuplexClient {
public:
    static RpcUdpDuplexClient& Instance();

    /// `address` is an IP address literal. Always true: only a reply shows that a server is there.
    bool Connect(const std::string& address, int port);
    /// For the current connection and later ones.
    void OnDisconnection(UdpRealRpcConnection::Handler handler);

    /// See `InvokeAndWait`.
    std::optional<RpcResult> InvokeSync(std::string_view serviceMethodName, Arguments args = {},
                                        int millisecondTimeout = 0);
    /// Whether the call was completed in time, well or badly. A negative time is no limit.
    bool InvokeSyncTime(std::string_view serviceMethodName, Arguments args, int millisecondTimeout);

private:
    Synced<UdpRealRpcConnection::Handler> rpcEvent;
};

}  // namespace Quarn::Rpc::inline Udp::inline Client::inline Duplex
