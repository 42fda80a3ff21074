/*
 * Encodes and decodes the outcome of a call, and hands it to the caller as a value or a thrown
 * exception. A received reply stays as bytes until RpcResult names a type; Decode then stores a
 * Result or an Exception in the shared response, where later calls find it.
 */
#include "realtime/message/rpc_response.h"

#include <fmt/format.h>

#include "realtime/base/rpc_log.h"
#include "realtime/codec/type_adapter.h"
#include "realtime/protocol/application_exception.h"

namespace Quarn::Rpc::inline Serialize {
namespace {

constexpr std::int16_t kResultId = 0;

}  // namespace

// The sequence id and method name are copied from the call, so the failure can be matched to it.
// Encode stops early here because Exception is set first.
RpcResponse RpcResponse::FromException(std::exception_ptr exception, const RpcBody& call) {
    RpcResponse response;
    response.Exception = std::move(exception);
    response.SeqId = call.Head.Seqid;
    response.ServiceMethodName = call.Head.ServiceMethodName;
    response.Encode();
    return response;
}

void RpcResponse::Encode() {
    Body = RpcBody{.Head = {.ServiceMethodName = ServiceMethodName, .Seqid = SeqId}};
    // Leaves before the head is made binary and before a body is written, so only the head's
    // fields are set.
    if (Exception) return RpcLog(LogTo::Info, "Encode an exception");
    Body->Head.Type = TMessageType::Reply;
    Body->Head.makeToBinary();
    Body->Binary = WriteBody({"rs"}, [this](TProtocol& oprot) {
        if (!Result.IsNull()) return WriteField(oprot, Result, TypeAdapter::GetCode(Result.GetType()), kResultId);
        // A null result still goes out as field 0, tagged Void and without value bytes. Decode
        // reads nothing for that tag and keeps the wrapper it started with.
        oprot.WriteFieldBegin({.Type = TType::Void, .ID = kResultId});
        oprot.WriteFieldEnd();
    });
}

void RpcResponse::Decode(Types types) {
    if (types.empty() || !Body) throw ArgumentNullError("A reply needs a body and a result type");
    const auto iprot = RpcBody::GetInProtocol(Body->Binary);
    if (Body->Head.Type == TMessageType::Exception) {
        // Kept rather than thrown: a failure reply decodes normally, and GetValue rethrows it
        // later. This branch comes before the result type is used, which is what GetError relies
        // on.
        Exception = std::make_exception_ptr(TApplicationException::Read(*iprot));
        return RpcLog({LogTo::Info, LogTo::RemoteError}, "read an Exception");
    }

    // Stored only once it is whole, or a second look at a broken reply would find a result.
    Value result = TypeAdapter::GetWrap(types.front());
    if (result.IsNull()) throw ArgumentNullError("Result object is null");
    iprot->ReadFields([&](const TField& field) {
        if (field.ID != kResultId) {
            TProtocolUtil::Skip(*iprot, field.Type);
        } else if (field.Type == TType::Struct) {
            // A struct is filled into the wrapper in place, whereas a primitive replaces it.
            ReadStruct(*iprot, result);
        } else if (field.Type != TType::Void) {
            result = ReadPrimitive(*iprot, field.Type, result.GetType());
        }
    });
    Result = std::move(result);
    RpcLog({LogTo::Info, LogTo::RemoteError}, fmt::format("seqid = {} decoding done", Body->Head.Seqid));
}

}  // namespace Quarn::Rpc::inline Serialize

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

// Decodes only while neither outcome is stored. Once a result is there it is returned as it is,
// whatever type a later call names.
Value RpcResult::GetValue(const RpcType& type) const {
    if (!response->Exception && response->Result.IsNull()) DecodeAs(type);
    if (response->Exception) std::rethrow_exception(response->Exception);
    return response->Result;
}

std::exception_ptr RpcResult::GetError() const {
    try {
        // Void serves as a placeholder type, since a failure reply is read without it.
        if (!response->Exception) DecodeAs(TypeOf<void>());
    } catch (const std::exception&) {
        // Only a failure reply can be read without knowing the result's type.
    }
    return response->Exception;
}

void RpcResult::DecodeAs(const RpcType& type) const {
    response->Decode(std::array{&type});
}

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
