/*
 * Turns a call into a frame body and back, with each argument's position carried as its field id.
 * Encode fills the head and writes the arguments as fields; Decode needs the parameter types from
 * its caller, because an id picks the type that its value is read as.
 */
#include "realtime/message/rpc_request.h"

#include "realtime/codec/type_adapter.h"

namespace Quarn::Rpc::inline Serialize {

void RpcRequest::Encode() {
    Body = RpcBody{.Head = {ServiceMethodName, RequestType, SeqId}};
    Body->Head.makeToBinary();
    Body->Binary = WriteBody({"ra"}, [this](TProtocol& oprot) {
        std::int16_t id = 0;
        for (const Value& argument : ReqArgs) {
            ++id;
            if (!argument.IsNull()) WriteField(oprot, argument, TypeAdapter::GetCode(argument.GetType()), id);
        }
    });
}

void RpcRequest::Decode(Types parameterTypes) {
    if (!Body) throw NullReferenceError("body is null");
    const auto iprot = RpcBody::GetInProtocol(Body->Binary);
    Arguments arguments;
    iprot->ReadFields([&](const TField& field) {
        // With two parameters, field 2 is read as parameterTypes[1], while field 3 is consumed and
        // dropped.
        if (field.ID > std::ssize(parameterTypes)) return TProtocolUtil::Skip(*iprot, field.Type);
        if (field.ID <= 0) throw std::out_of_range("An argument's field id must be above 0");
        Value argument = ReadValue(*iprot, field.Type, *parameterTypes[field.ID - 1]);
        if (!argument.IsNull()) arguments.push_back(std::move(argument));
    });
    // Assigned after the whole struct is read, so a throw above leaves the former ReqArgs.
    ReqArgs = std::move(arguments);
}

}  // namespace Quarn::Rpc::inline Serialize
