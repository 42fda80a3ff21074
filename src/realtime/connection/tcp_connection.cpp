/*
 * Adds to the common connection a TCP socket, the reading loop and a one-time notice of
 * disconnection. The loop hands the connection to a shared processor until that returns false or
 * the connection is closed, then announces the end and leaves the manager. The handler may be set
 * before or after the loop ends; a flag under eventMutex records an end that nobody heard, so that
 * a late handler is still called.
 */
#include "realtime/connection/tcp_connection.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "realtime/base/rpc_log.h"
#include "realtime/base/utils.h"
#include "realtime/dispatch/duplex_processor.h"
#include "realtime/transport/socket_transports.h"

namespace Quarn::Rpc::inline Tcp {
namespace {

using enum LogTo;

// One table for every TCP connection. Calls made through Invoke can share it because their
// sequence ids come from the manager's single counter.
TransactionTable transMap;
const DuplexProcessor processor;

}  // namespace

RealRpcConnection::RealRpcConnection(RpcConnectionPosition position, RpcConnectionType type, const std::string& address,
                                     int port)
    : RpcConnection(position, type, address, port, MakeSocket(address, port)) {}

std::unique_ptr<TTransport> RealRpcConnection::MakeSocket(const std::string& address, int port) {
    RpcLog({Info, RemoteInfo}, ConnectLine(address, port));
    return std::make_unique<TSocket>(address, port);
}

TransactionTable& RealRpcConnection::TransMap() const {
    return transMap;
}

void RealRpcConnection::SetDisconnectionEvent(OnDisconnection handler) {
    std::unique_lock lock{eventMutex};
    disconnectionEvent = std::move(handler);
    if (!endedUnheard) return;
    // Released by hand, because AnnounceDisconnection locks the same mutex, which is not
    // recursive.
    lock.unlock();
    AnnounceDisconnection();
}

void RealRpcConnection::UpdateTimestamp() {
    aliveTime = Utils::CurrentTimeMillis();
}

void RealRpcConnection::ReadMessage() {
    try {
        while (Proto()) {
            // An exception from one message is logged and reading goes on. The loop ends when
            // Process returns false or Proto is null.
            try {
                if (!processor.Process(*this)) break;
            } catch (...) {
                RpcLog({Info, View, RemoteError}, "Process " + FailureMessage());
            }
        }
    } catch (...) {
        RpcLog({Info, View, RemoteError}, "Reading thread " + FailureMessage());
        RpcLog(Error, FailureText());
    }
    // Comes before EndReading, so the handler runs before this thread removes the connection and
    // fails its waiting calls.
    AnnounceDisconnection();
    RpcLog({Info, View, RemoteError}, EndReading());
}

void RealRpcConnection::AnnounceDisconnection() {
    std::unique_lock lock{eventMutex};
    // Taking the handler out makes it run at most once. If there is none, endedUnheard becomes
    // true and the next SetDisconnectionEvent comes back here with its handler, which clears the
    // flag again.
    const OnDisconnection handler = std::exchange(disconnectionEvent, nullptr);
    endedUnheard = !handler;
    lock.unlock();
    // Called without the lock, so the handler may itself call SetDisconnectionEvent.
    if (handler) Guarded([&] { handler(*this); });
}

void RealRpcConnection::ReportCreated(std::int32_t seqid) const {
    const std::size_t waiting = transMap.Count();
    RpcLog(Info, fmt::format("{} craeted {}", seqid, waiting));
    RpcLog(RemoteError, fmt::format("{} craeted   {}", seqid, waiting));
}

void RealRpcConnection::Report(Event event) const {
    switch (event) {
        case Event::EncodeFailed: return RpcLog(RemoteError, "CreateClientTransaction:" + FailureText());
        case Event::SendFailed: return RpcLog(RemoteError, "SendRequest----------" + FailureText());
        case Event::DestroyFailed: return RpcLog({RemoteError, Error}, "Destroy:" + FailureText());
        case Event::Closed: return;
    }
}

}  // namespace Quarn::Rpc::inline Tcp
