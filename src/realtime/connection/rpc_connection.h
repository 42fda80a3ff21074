#pragma once

#include <any>

#include "realtime/base/synced.h"
#include "realtime/connection/transaction_table.h"
#include "realtime/dispatch/server_transaction.h"
#include "realtime/dispatch/service_dispatcher.h"

namespace Quarn::Rpc::inline Tcp {

enum class RpcConnectionType { SIMPLEX, DUPLEX, UDP_SIMPLEX, UDP_DUPLEX, UNKNOW };
enum class RpcConnectionPosition { SERVER, CLIENT, UNKNOW };

/// A socket to one server, with a thread that reads from it until it is closed. It is never reopened.
/// `RpcConnectionManager` makes them; any thread may use them.
class RpcConnection : public std::enable_shared_from_this<RpcConnection> {
public:
    virtual ~RpcConnection() = default;

    /// Sends a call or a oneway call. If this throws because the socket failed, the call waits all the same and its
    /// callback gets a failure later; after any other failure the callback never runs.
    void Invoke(const ExtendsMessage* extMsg, std::string_view serviceMethodName, RpcCallback callback,
                TMessageType requestType, Arguments args);
    void Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args = {});
    void Service(std::string_view serviceMethodName, Arguments args = {});

    /// Encodes a call and enters it among the waiting ones.
    TransactionTable::Entry CreateClientTransaction(const ExtendsMessage* extMsg, std::string_view serviceMethodName,
                                                    Arguments args, RpcCallback callback, std::int32_t seqid,
                                                    TMessageType requestType);
    /// Takes a call out of the waiting ones; null when it is not there.
    TransactionTable::Entry GetClientTransaction(std::int32_t seqid) { return TransMap().Take(seqid); }
    RpcDuplexServerTransaction CreateServerTransaction(std::shared_ptr<const MethodInfo> method,
                                                       std::shared_ptr<RpcServiceObject> iface);
    RpcDuplexServerTransaction CreateExceptionServerTransaction();

    /// Ends the reading loop.
    void Close();
    /// Unless the connection is open, fails its waiting calls with `DisconnectionException`.
    void Destroy();
    /// A UDP connection never claims to be open; `Proto` tells whether it has been closed.
    bool IsOpen() const;

    /// Null once closed.
    std::shared_ptr<TProtocol> Proto() const;
    /// The waiting calls of all connections of this one's kind.
    virtual TransactionTable& TransMap() const = 0;
    /// Null for a connection that serves no calls.
    std::shared_ptr<ServiceDispatcher> Dispatcher() const { return dispatcher.Get(); }
    void SetDispatcher(std::shared_ptr<ServiceDispatcher> services) { dispatcher.Set(std::move(services)); }

    const RpcConnectionPosition position;
    const RpcConnectionType Type;
    const std::string RemoteAddress;
    const int RemotePort;
    std::any Extra;  ///< For the connection's user.

protected:
    /// What the two kinds report, each in its own words.
    enum class Event { EncodeFailed, SendFailed, DestroyFailed, Closed };

    /// Opens `socket`.
    RpcConnection(RpcConnectionPosition position, RpcConnectionType type, std::string address, int port,
                  std::unique_ptr<TTransport> socket);

    static std::string ConnectLine(const std::string& address, int port);
    /// The last step of a reading loop: closes the connection and takes it from the manager. Returns the line to log.
    std::string EndReading();

    /// The reading loop.
    virtual void ReadMessage() = 0;
    virtual bool Waits(TMessageType requestType) const = 0;
    virtual void ReportCreated(std::int32_t seqid) const = 0;
    /// A failure is reported from its catch block.
    virtual void Report(Event event) const = 0;

private:
    friend class RpcConnectionManager;

    const std::shared_ptr<TProtocol> proto;
    mutable std::mutex closeMutex;
    bool closed = false;
    Synced<std::shared_ptr<ServiceDispatcher>> dispatcher;
};

/// Both kinds of connection share the manager's keys, so one may get the other kind: that throws `InvalidCastError`.
template <std::derived_from<RpcConnection> Kind>
std::shared_ptr<Kind> CastConnection(const std::shared_ptr<RpcConnection>& connection) {
    auto cast = std::dynamic_pointer_cast<Kind>(connection);
    if (!cast) throw InvalidCastError("The connection to that server is not a " + TypeName(typeid(Kind)));
    return cast;
}

}  // namespace Quarn::Rpc::inline Tcp
