#pragma once

#include "realtime/base/socket.h"
#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Udp {

/// A connection over UDP, one frame to a datagram. A datagram that cannot be read is dropped, and so is the
/// network's report that nobody listens: only `Close` ends it.
class UdpRealRpcConnection : public RpcConnection {
public:
    using Handler = std::function<void(UdpRealRpcConnection&)>;

    /// `address` is an IP address literal.
    UdpRealRpcConnection(RpcConnectionPosition position, RpcConnectionType type, const std::string& address, int port)
        : UdpRealRpcConnection(position, type, address, IpEndpoint::Parse(address, port)) {}

    TransactionTable& TransMap() const override;

    /// Called on the reading thread when a failure escapes the handling of a frame.
    void SetDisconnectionEvent(Handler handler) { rpcEvent.Set(std::move(handler)); }
    Handler GetDisconnectionEvent() const { return rpcEvent.Get(); }

    const IpEndpoint Endpoint;

private:
    UdpRealRpcConnection(RpcConnectionPosition position, RpcConnectionType type, const std::string& address,
                         IpEndpoint endpoint);
    static std::unique_ptr<TTransport> MakeSocket(const std::string& address, int port);

    void ReadMessage() override;
    bool Waits(TMessageType requestType) const override { return requestType != TMessageType::Oneway; }
    void ReportCreated(std::int32_t seqid) const override;
    void Report(Event event) const override;

    Synced<Handler> rpcEvent;
};

}  // namespace Quarn::Rpc::inline Udp
