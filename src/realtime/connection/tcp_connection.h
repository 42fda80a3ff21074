#pragma once

#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Tcp {

using OnDisconnection = std::function<void(RpcConnection&)>;

/// A connection over TCP. It ends with its stream, or with a frame whose length cannot be right.
class RealRpcConnection : public RpcConnection {
public:
    RealRpcConnection(RpcConnectionPosition position, RpcConnectionType type, const std::string& address, int port);

    TransactionTable& TransMap() const override;

    /// Called once, on the reading thread, when the loop ends; or here and now, if it has ended unheard.
    void SetDisconnectionEvent(OnDisconnection handler);

    /// When `UpdateTimestamp` was last called, in Unix milliseconds.
    std::int64_t AliveTime() const { return aliveTime; }
    void UpdateTimestamp();

private:
    static std::unique_ptr<TTransport> MakeSocket(const std::string& address, int port);

    void ReadMessage() override;
    bool Waits(TMessageType) const override { return true; }  // A oneway call too, until the sweep.
    void ReportCreated(std::int32_t seqid) const override;
    void Report(Event event) const override;
    void AnnounceDisconnection();

    std::mutex eventMutex;
    OnDisconnection disconnectionEvent;
    bool endedUnheard = false;
    std::atomic<std::int64_t> aliveTime = 0;
};

}  // namespace Quarn::Rpc::inline Tcp
