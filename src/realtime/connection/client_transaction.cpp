/*
 * Carries one outgoing call from its encoded request to its callback. The frame is written on the
 * calling thread, while an answer or a failure comes in later from another path. Both are turned
 * into one RpcResponse, which is stored and then handed to a worker, so the callback sees a single
 * form of result.
 */
#include "realtime/connection/client_transaction.h"

#include <fmt/format.h>

#include "realtime/base/rpc_log.h"
#include "realtime/base/utils.h"
#include "realtime/base/workers.h"

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

RpcDuplexClientTransaction::RpcDuplexClientTransaction(RpcRequest request, RpcCallback callback,
                                                       std::shared_ptr<TProtocol> proto)
    : Callback(std::move(callback)),
      proto(std::move(proto)),
      request(std::move(request)),
      startTime(Utils::CurrentTimeMillis()) {}

void RpcDuplexClientTransaction::SendRequest() {
    const Bytes message = MessageOf(request.Body);
    try {
        WriteFrame(*proto, message);
    } catch (...) {
        RpcLog({LogTo::RemoteInfo, LogTo::View}, "SendRequest  ++error" + FailureText());
        throw;
    }
}

void RpcDuplexClientTransaction::RecResponse(RpcBody body) {
    RpcResponse response;
    response.SeqId = body.Head.Seqid;
    response.ServiceMethodName = body.Head.ServiceMethodName;
    // Moved last, because the sequence id and the method name are read from the body's head first.
    response.Body = std::move(body);
    RecResponse(std::move(response));
}

void RpcDuplexClientTransaction::RecResponse(RpcResponse response) {
    RpcLog(LogTo::Info,
           fmt::format("Has read a response message. seq {} name {}", response.SeqId, response.ServiceMethodName));
    Response = std::make_shared<RpcResponse>(std::move(response));
    // The task owns a reference, since by now the call has usually left its table and nothing else
    // may keep it alive. Response is set before the post, so the worker finds it filled.
    Workers::Post([self = shared_from_this()] { self->InvokeCallback(); });
}

void RpcDuplexClientTransaction::Fail(std::exception_ptr failure) {
    RecResponse(RpcResponse::FromException(std::move(failure), request.Body.value()));
}

void RpcDuplexClientTransaction::UpdateTime() {
    startTime = Utils::CurrentTimeMillis();
}

void RpcDuplexClientTransaction::Refuse() {
    throw NotSupportedError("A client transaction serves no call");
}

void RpcDuplexClientTransaction::InvokeCallback() {
    // Calls made through RpcConnection::Service arrive here with an empty callback.
    if (!Callback) return RpcLog(LogTo::Info, "There is no return value");
    try {
        RpcLog(LogTo::Info, "Invoke client callback");
        Callback(RpcResult{Response});
    } catch (...) {
        // An exception from the user's callback ends here as log lines and does not reach the
        // worker that runs it.
        RpcLog({LogTo::RemoteInfo, LogTo::Info}, "InvokeCallback client response " + FailureMessage());
        RpcLog(LogTo::Error, FailureText());
    }
}

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
