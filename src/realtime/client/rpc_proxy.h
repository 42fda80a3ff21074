#pragma once

#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Tcp::inline Client::inline Simplex {

/// Calls a server over TCP without offering it a service. Each call connects anew if need be. Any thread may use it.
class RpcProxy {
public:
    RpcProxy(std::string address, int port) : address(std::move(address)), port(port) {}
    static RpcProxy GetProxy(std::string address, int port) { return {std::move(address), port}; }

    void Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args = {}) const;
    /// Waits for the reply, the time-out or the end of the connection.
    RpcResult InvokeSync(std::string_view serviceMethodName, Arguments args = {}) const;

    void Invoke(const ExtendsMessage&, std::string_view name, RpcCallback callback, Arguments args = {}) const {
        Invoke(name, std::move(callback), std::move(args));
    }
    RpcResult InvokeSync(const ExtendsMessage&, std::string_view name, Arguments args = {}) const {
        return InvokeSync(name, std::move(args));
    }

    /// A callback for a result that nobody wants.
    static void SyncCallback(const RpcResult&) {}

private:
    std::shared_ptr<RpcConnection> Connection() const;

    std::string address;
    int port;
};

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Simplex
