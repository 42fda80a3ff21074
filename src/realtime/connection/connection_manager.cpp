/*
 * Keeps the table of connections by server and runs the two jobs that span them: the periodic
 * sweep of overdue calls and the shutdown. GetConnection finds or makes a connection and starts
 * its reading thread, which holds its own reference. Removal takes the connection out of the
 * table, then closes it, then fails its waiting calls, in that order. Separate mutexes guard
 * connecting, the table and the timer, so a slow connect does not block lookups or the sweep.
 */
#include "realtime/connection/connection_manager.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/engine.h"
#include "realtime/base/rpc_log.h"
#include "realtime/base/utils.h"
#include "realtime/connection/tcp_connection.h"
#include "realtime/connection/udp_connection.h"

namespace Quarn::Rpc::inline Tcp {
namespace {

// The key leaves out the connection type, so TCP and UDP requests for one server meet in the same
// entry: "game" and 9090 give "game:9090" for both.
std::string KeyOf(const std::string& address, int port) {
    return fmt::format("{}:{}", address, port);
}

std::shared_ptr<RpcConnection> Connect(const std::string& address, int port, RpcConnectionType type) {
    constexpr auto kPosition = RpcConnectionPosition::CLIENT;
    // Rests on the order of the enumerators: SIMPLEX and DUPLEX become TCP, whatever follows them
    // becomes UDP.
    if (type > RpcConnectionType::DUPLEX) return std::make_shared<UdpRealRpcConnection>(kPosition, type, address, port);
    return std::make_shared<RealRpcConnection>(kPosition, type, address, port);
}

void FailCallsStartedBefore(std::int64_t time, TransactionTable& calls) {
    RpcLog(LogTo::Info, fmt::format("{}----trans size befor", calls.Count()));
    // TakeIf removes the calls from the table before they are failed, so an answer that comes in
    // meanwhile no longer finds them and each is completed once.
    for (const auto& call : calls.TakeIf([time](const auto& waiting) { return waiting.StartTime() < time; })) {
        call->Fail(std::make_exception_ptr(TransactionTimeoutException()));
        const RpcRequest& request = call->Request();
        RpcLog(LogTo::Info, fmt::format("Transaction {} {} is timeout", request.ServiceMethodName, request.SeqId));
    }
    RpcLog(LogTo::Info, fmt::format("{}----trans size after", calls.Count()));
}

}  // namespace

std::int32_t SeqidCounter::Next() {
    // Counted unsigned, so that passing the largest int32 is well defined. After 2147483647 comes
    // 2147483648, whose negation is itself and reads as the smallest int32; 2147483649 is then
    // negated to 2147483647, the next one to 2147483646, and so on down.
    const std::uint32_t next = ++count;
    return static_cast<std::int32_t>(static_cast<std::int32_t>(next) < 0 ? 0 - next : next);
}

RpcConnectionManager& RpcConnectionManager::INSTANCE() {
    // Never destroyed: callbacks may use it for as long as its threads run.
    static auto& manager = *new RpcConnectionManager;
    return manager;
}

RpcConnectionManager::RpcConnectionManager() {
    // Due at once. No lock is needed, as no other thread gets past INSTANCE until this constructor
    // has returned.
    ScheduleSweep({});
    const auto shutdown = [] { INSTANCE().Shutdown(); };
    Engine::AtShutdown(shutdown);
    std::atexit(shutdown);  // For a program without an engine.
}

std::shared_ptr<RpcConnection> RpcConnectionManager::GetConnection(const std::string& address, int port,
                                                                   RpcConnectionType type,
                                                                   std::shared_ptr<ServiceDispatcher> dispatcher) {
    // Held across both lookup and connect, so two callers cannot each open a connection to the
    // same server. Connects to different servers also wait for one another.
    std::scoped_lock connecting{connectMutex};
    if (shutDown) throw DisconnectionException("The program is ending");
    const std::string key = KeyOf(address, port);
    // A closed connection stays in the table until its reading loop notices; it is of no use to anybody.
    if (auto known = Find(key); known && known->Proto()) return known;

    const auto connection = Connect(address, port, type);
    connection->SetDispatcher(std::move(dispatcher));
    {
        std::scoped_lock lock{tableMutex};
        // May overwrite a closed connection whose reading loop has not ended yet.
        connsStubs[key] = connection;
    }
    RpcLog(LogTo::Info, fmt::format("new connection ,address {} port {}", address, port));
    // The thread's copy of the pointer keeps the connection alive until its reading loop returns,
    // even after it has left the table.
    Workers::StartThread([connection] { connection->ReadMessage(); });
    return connection;
}

void RpcConnectionManager::RemoveConnection(const std::string& address, int port) {
    if (const auto connection = Find(KeyOf(address, port))) RemoveConnection(*connection);
}

void RpcConnectionManager::RemoveConnection(RpcConnection& connection) {
    // Erasing the entry could otherwise drop the last reference while Close and Destroy still have
    // to run.
    const auto keptAlive = connection.shared_from_this();
    {
        std::scoped_lock lock{tableMutex};
        const auto entry = connsStubs.find(KeyOf(connection.RemoteAddress, connection.RemotePort));
        // The pointer is compared because the key may already belong to a successor, when an old
        // connection's loop ends late.
        if (entry != connsStubs.end() && entry->second == keptAlive) connsStubs.erase(entry);
    }
    // Close must come first: Destroy does nothing while the socket is open, and once closed no new
    // call can enter the table behind its back.
    connection.Close();
    connection.Destroy();
}

void RpcConnectionManager::TimeoutTransactionDetector() {
    try {
        // With a limit of 60000 ms and a clock at 200000, calls started before 140000 are failed.
        const std::int64_t tooOld = Utils::CurrentTimeMillis() - maxTransactionTime.load().count();
        RpcLog(LogTo::Info, "Detect timeout transaction ...");
        // Connections of one kind share a table, so it is visited once for each of them; the later
        // visits find the overdue calls already taken.
        for (const auto& connection : Snapshot()) FailCallsStartedBefore(tooOld, connection->TransMap());
    } catch (...) {
        RpcLog({LogTo::Error, LogTo::RemoteError}, "TimeoutTransactionDetector:" + FailureText());
    }
    std::scoped_lock lock{timerMutex};
    // Outside the try block, so a failed sweep is still followed by another. The limit is read
    // again under the lock and thus includes a change made during the sweep.
    ScheduleSweep(maxTransactionTime);
}

void RpcConnectionManager::SetMaxTransactionTime(std::chrono::milliseconds limit) {
    std::scoped_lock lock{timerMutex};
    maxTransactionTime = limit;
    ScheduleSweep(limit);
}

std::shared_ptr<RpcConnection> RpcConnectionManager::Find(const std::string& key) const {
    std::scoped_lock lock{tableMutex};
    const auto entry = connsStubs.find(key);
    return entry == connsStubs.end() ? nullptr : entry->second;
}

std::vector<std::shared_ptr<RpcConnection>> RpcConnectionManager::Snapshot() const {
    std::vector<std::shared_ptr<RpcConnection>> connections;
    // Callers work on the copy without the lock. They need to: RemoveConnection locks tableMutex
    // itself and would deadlock if it were still held.
    std::scoped_lock lock{tableMutex};
    for (const auto& entry : connsStubs) connections.push_back(entry.second);
    return connections;
}

void RpcConnectionManager::ScheduleSweep(std::chrono::milliseconds due) {
    // Through INSTANCE, which makes the first sweep wait until the manager has been made.
    tranTimeout.emplace(due, [] { INSTANCE().TimeoutTransactionDetector(); });
}

void RpcConnectionManager::Shutdown() {
    {
        std::scoped_lock lock{connectMutex};
        // Shutdown is registered with both the engine and the process, and the second run stops
        // here. Taking connectMutex waits for a connect in progress, whose connection is then in
        // the snapshot; later ones are refused.
        if (std::exchange(shutDown, true)) return;
    }
    for (const auto& connection : Snapshot()) RemoveConnection(*connection);
    // Last, because the reading loops end only after their connections have been closed.
    Workers::Stop();
}

}  // namespace Quarn::Rpc::inline Tcp
