#include "realtime/dispatch/server_transaction.h"

#include <fmt/format.h>

#include "realtime/base/rpc_log.h"
#include "realtime/base/utils.h"
#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

void RpcDuplexServerTransaction::RecRequest(RpcBody body) {
    RpcRequest request;
    request.ServiceMethodName = body.Head.ServiceMethodName;
    request.RequestType = body.Head.Type;
    request.SeqId = body.Head.Seqid;
    request.Body = std::move(body);
    RecRequest(std::move(request));
}

void RpcDuplexServerTransaction::RecRequest(RpcRequest request) {
    if (!Method) throw NullReferenceError("The call is bound to no method");
    Request = std::move(request);
    Request.Method = Method;
    Request.Decode(Method->parameterTypes);
    InvokeCallback();
}

void RpcDuplexServerTransaction::InvokeCallback() {
    try {
        if (const auto response = GetResponse()) SendResponse(&*response);
    } catch (...) {
        RpcLog(LogTo::RemoteInfo, "InvokeCallback " + FailureMessage());
        RpcLog(LogTo::Error, FailureText());
    }
}

std::optional<RpcResponse> RpcDuplexServerTransaction::GetResponse() {
    const TMessageType type = Request.Body.value().Head.Type;
    if (type == TMessageType{}) throw RpcError("Message type is empty!");
    try {
        if (!Method || !Iface) throw NullReferenceError("The call is bound to no method");
        RpcResponse response;
        response.Result = Method->Invoke(*Iface, Request.ReqArgs);
        if (type == TMessageType::Oneway) return std::nullopt;
        response.Method = Method;
        response.SeqId = Request.SeqId;
        response.ServiceMethodName = Utils::StringHashCode(Method->Name);  // Without the service's name.
        response.Encode();
        return response;
    } catch (...) {
        const std::string failure = "getResponse. " + FailureText();
        RpcLog(LogTo::RemoteInfo, failure);
        RpcLog(LogTo::Error, Method && Iface ? "method name " + Service{Method, Iface}.ToString() : failure);
        return type == TMessageType::Oneway ? std::nullopt : FailureResponse();
    }
}

std::optional<RpcResponse> RpcDuplexServerTransaction::FailureResponse() const {
    try {
        return RpcResponse::FromException(std::current_exception(), Request.Body.value());
    } catch (...) {
        RpcLog(LogTo::Error, "occur an error when serialize an exception object. " + FailureText());
        return std::nullopt;
    }
}

void RpcDuplexServerTransaction::SendResponse(const RpcResponse* response) {
    if (!response) throw ArgumentNullError("response is null");
    const Bytes message = MessageOf(response->Body);
    try {
        const auto proto = Conn->Proto();
        if (!proto) throw ArgumentNullError("The connection is closed");
        WriteFrame(*proto, message);
    } catch (...) {
        RpcLog(LogTo::RemoteInfo, "SendResponse. " + FailureText());
        throw;
    }
    RpcLog(LogTo::Info,
           fmt::format("encoding done, service name is {} seqid {}", Request.ServiceMethodName, Request.SeqId));
}

void RpcDuplexServerTransaction::SendRequest() {
    throw NotImplementedError("A server transaction sends no call");
}

void RpcDuplexServerTransaction::Refuse() {
    throw NotSupportedError("A server transaction gets no reply");
}

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
