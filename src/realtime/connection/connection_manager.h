#pragma once

#include <atomic>
#include <chrono>

#include "realtime/base/workers.h"
#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Tcp {

/// Counts up from 1. Past the largest int32 it gives the smallest once, and then counts down from the largest.
class SeqidCounter {
public:
    explicit SeqidCounter(std::int32_t last = 0) : count(last) {}

    std::int32_t Next();

private:
    std::atomic<std::uint32_t> count;
};

/// Keeps one connection for each server, gives out sequence ids, and fails the calls that have waited too long.
/// When the engine or the process ends, it closes every connection and joins the library's threads.
class RpcConnectionManager {
public:
    static RpcConnectionManager& INSTANCE();

    /// The server's connection, of whatever type it has; if there is none, a new one, or the failure to connect.
    /// A new one has `dispatcher` before it reads its first frame.
    std::shared_ptr<RpcConnection> GetConnection(const std::string& address, int port, RpcConnectionType type,
                                                 std::shared_ptr<ServiceDispatcher> dispatcher = nullptr);
    /// These forget, close and destroy a connection. The second leaves a newer one to the same server alone.
    void RemoveConnection(const std::string& address, int port);
    void RemoveConnection(RpcConnection& connection);

    std::int32_t GetSeqid() { return seqid.Next(); }

    /// The sweep. It runs every `maxTransactionTime`, so a call fails after between one and two such periods.
    void TimeoutTransactionDetector();
    /// Also starts the wait for the next sweep anew.
    void SetMaxTransactionTime(std::chrono::milliseconds limit);

private:
    RpcConnectionManager();

    std::shared_ptr<RpcConnection> Find(const std::string& key) const;
    std::vector<std::shared_ptr<RpcConnection>> Snapshot() const;
    void ScheduleSweep(std::chrono::milliseconds due);  // Under `timerMutex`.
    void Shutdown();

    SeqidCounter seqid;

    std::mutex connectMutex;  // Held while connecting, which may take long.
    bool shutDown = false;

    mutable std::mutex tableMutex;
    std::map<std::string, std::shared_ptr<RpcConnection>> connsStubs;

    std::atomic<std::chrono::milliseconds> maxTransactionTime{std::chrono::minutes{1}};
    std::mutex timerMutex;
    std::optional<ThreadTimer> tranTimeout;
};

}  // namespace Quarn::Rpc::inline Tcp
