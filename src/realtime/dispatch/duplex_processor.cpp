#include "realtime/dispatch/duplex_processor.h"

#include <fmt/format.h>

#include "realtime/base/rpc_log.h"

namespace Quarn::Rpc::inline Tcp {
namespace {

using enum LogTo;

std::optional<Bytes> ReadFrame(RpcConnection& connection) {
    const auto proto = connection.Proto();
    if (!proto) return std::nullopt;
    try {
        proto->Transport->NextFrame();
        return proto->ReadBinary();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RouteReply(RpcConnection& connection, RpcBody body) {
    const std::int32_t seqid = body.Head.Seqid;
    RpcLog({Info, View}, fmt::format(" Has read a message. seq {}", seqid));
    const auto call = connection.GetClientTransaction(seqid);
    if (!call) return RpcLog({Error, View}, fmt::format("Can't find the transaction with seqid {}", seqid));
    call->RecResponse(std::move(body));
}

void RouteCall(RpcConnection& connection, RpcBody body) {
    const auto dispatcher = connection.Dispatcher();
    if (!dispatcher) throw NullReferenceError("The connection serves no calls");
    const std::int32_t hash = body.Head.ServiceMethodName;
    const auto service = dispatcher->GetService(hash);
    RpcLog({Info, View}, "--------" + (service ? service->ToString() : ""));
    if (!service) return RpcLog({Error, View}, fmt::format("can not find service for num {}", hash));
    connection.CreateServerTransaction(service->Method, service->Obj).RecRequest(std::move(body));
}

void Route(RpcConnection& connection, RpcBody body) {
    RpcLog(RemoteError, fmt::format("Process--------{}", static_cast<int>(body.Head.Type)));
    switch (body.Head.Type) {
        case TMessageType::Reply:
        case TMessageType::Exception: return RouteReply(connection, std::move(body));
        case TMessageType::Call:
        case TMessageType::Oneway: return RouteCall(connection, std::move(body));
        case TMessageType::Heartbeat: return;
    }
    RpcLog({View, Error}, "Unknow message type");
}

}  // namespace

bool DuplexProcessor::Process(RpcConnection& connection) const {
    const auto frame = ReadFrame(connection);
    if (!frame) return false;
    try {
        Route(connection, RpcBody::FromBuffer(*frame));
    } catch (...) {
        RpcLog(Error, FailureText());
        RpcLog(View, "Process" + FailureText());
    }
    return true;
}

bool DuplexProcessor::Process(TProtocol&, TProtocol&) const {
    throw NotSupportedError("Frames are processed for a connection");
}

}  // namespace Quarn::Rpc::inline Tcp
