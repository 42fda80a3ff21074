/*
 * Implements what TCP and UDP connections have in common: sending calls, tracking the waiting ones
 * and closing. Invoke encodes a request, enters it in the table of its kind and then writes it;
 * the reading side later takes it out by sequence id. closeMutex ties the closed flag to entry
 * into the table, so after Close no call can be added and Destroy can fail all that remain.
 * Subclasses supply the table, the reading loop, the choice of which calls wait, and the log
 * wording.
 */
#include "realtime/connection/rpc_connection.h"

#include <fmt/format.h>

#include "realtime/base/utils.h"
#include "realtime/connection/connection_manager.h"
#include "realtime/protocol/binary_protocol.h"
#include "realtime/transport/memory_transports.h"

namespace Quarn::Rpc::inline Tcp {

RpcConnection::RpcConnection(RpcConnectionPosition position, RpcConnectionType type, std::string address, int port,
                             std::unique_ptr<TTransport> socket)
    : position(position),
      Type(type),
      RemoteAddress(std::move(address)),
      RemotePort(port),
      proto(std::make_shared<TBinaryProtocol>(std::make_unique<BufferIOStreamTransport>(std::move(socket)))) {
    // A socket that cannot be opened makes the constructor throw, so no unopened connection gets
    // into the manager's table.
    proto->Transport->Open();
}

void RpcConnection::Invoke(const ExtendsMessage* extMsg, std::string_view serviceMethodName, RpcCallback callback,
                           TMessageType requestType, Arguments args) {
    // An early refusal only; the connection may close right after it, which is why
    // CreateClientTransaction checks again under the lock.
    if (!Proto()) throw ArgumentNullError();
    if (serviceMethodName.empty()) throw ArgumentNullError("ServiceMethodName is null");
    const auto call = CreateClientTransaction(extMsg, serviceMethodName, std::move(args), std::move(callback),
                                              RpcConnectionManager::INSTANCE().GetSeqid(), requestType);
    try {
        // The call is already in the table when it is sent, so even an immediate answer finds it.
        // After a failed send it stays there, until Destroy or the sweep fails it.
        call->SendRequest();
    } catch (...) {
        Report(Event::SendFailed);
        throw;
    }
}

void RpcConnection::Invoke(std::string_view serviceMethodName, RpcCallback callback, Arguments args) {
    Invoke(nullptr, serviceMethodName, std::move(callback), TMessageType::Call, std::move(args));
}

void RpcConnection::Service(std::string_view serviceMethodName, Arguments args) {
    Invoke(nullptr, serviceMethodName, nullptr, TMessageType::Oneway, std::move(args));
}

TransactionTable::Entry RpcConnection::CreateClientTransaction(const ExtendsMessage*,
                                                               std::string_view serviceMethodName, Arguments args,
                                                               RpcCallback callback, std::int32_t seqid,
                                                               TMessageType requestType) {
    RpcRequest request;
    request.SeqId = seqid;
    request.ReqArgs = std::move(args);
    request.RequestType = requestType;
    // The method is named on the wire by this hash code, not by its text.
    request.ServiceMethodName = Utils::StringHashCode(serviceMethodName);
    try {
        // Encoded before the call is entered, so arguments that cannot be carried leave nothing
        // behind in the table.
        request.Encode();
    } catch (...) {
        Report(Event::EncodeFailed);
        throw;
    }

    const auto call = std::make_shared<RpcDuplexClientTransaction>(std::move(request), std::move(callback), proto);
    {
        // A call is either refused or entered before the connection closes, so that `Destroy` misses none.
        std::scoped_lock lock{closeMutex};
        if (closed) throw ArgumentNullError();
        // A call that does not wait is sent without an entry, and no answer, timeout or
        // disconnection will reach its callback.
        if (Waits(requestType)) TransMap().Add(call);
    }
    ReportCreated(seqid);
    return call;
}

RpcDuplexServerTransaction RpcConnection::CreateServerTransaction(std::shared_ptr<const MethodInfo> method,
                                                                  std::shared_ptr<RpcServiceObject> iface) {
    // The transaction shares ownership of the connection, which therefore outlives it.
    return {std::move(method), std::move(iface), shared_from_this()};
}

RpcDuplexServerTransaction RpcConnection::CreateExceptionServerTransaction() {
    return RpcDuplexServerTransaction{shared_from_this()};
}

void RpcConnection::Close() {
    {
        std::scoped_lock lock{closeMutex};
        // The first caller closes the transport and reports; later calls return at once. The
        // report comes after the lock is released.
        if (std::exchange(closed, true)) return;
        proto->Transport->Close();
    }
    Report(Event::Closed);
}

void RpcConnection::Destroy() {
    if (IsOpen()) return;
    // The table also holds the calls of other connections of this kind, so only those sent on this
    // protocol are taken.
    for (const auto& call : TransMap().TakeIf([this](const auto& waiting) { return waiting.SentOn(*proto); })) {
        // Guarded one by one: these calls have left the table, so if one failure ended the loop,
        // nobody would complete the rest.
        try {
            call->Fail(std::make_exception_ptr(DisconnectionException("Destroy Rpc connection")));
        } catch (...) {
            Report(Event::DestroyFailed);
        }
    }
}

bool RpcConnection::IsOpen() const {
    return proto->Transport->IsOpen();
}

std::shared_ptr<TProtocol> RpcConnection::Proto() const {
    std::scoped_lock lock{closeMutex};
    // A caller that got the pointer before Close keeps a valid object, though its transport may be
    // closed by the time it is used.
    return closed ? nullptr : proto;
}

std::string RpcConnection::ConnectLine(const std::string& address, int port) {
    return fmt::format("------------------------------------connect {}:{}----------------------------------------",
                       address, port);
}

std::string RpcConnection::EndReading() {
    RpcConnectionManager::INSTANCE().RemoveConnection(*this);
    return fmt::format("{}:{}------------------IO thread has dead", RemoteAddress, RemotePort);
}

}  // namespace Quarn::Rpc::inline Tcp
