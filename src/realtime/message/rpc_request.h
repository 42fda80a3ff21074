#pragma once

#include "realtime/codec/codec.h"
#include "realtime/codec/service_description.h"
#include "realtime/frame/rpc_body.h"

namespace Quarn::Rpc::inline Serialize {

/// A call. The first argument is field 1, and a null argument leaves a gap in the ids.
struct RpcRequest : Codec {
    /// Fills `Body` from the other fields.
    void Encode() override;
    /// Fills `ReqArgs` from `Body`, in order of arrival: the gap of a null argument closes.
    void Decode(Types parameterTypes) override;

    std::optional<RpcBody> Body;
    Arguments ReqArgs;
    std::shared_ptr<const MethodInfo> Method;  ///< What a received call is bound to.
    std::int32_t SeqId = 0;
    std::shared_ptr<ExtendsMessage> ExtMsg;
    std::int32_t ServiceMethodName = 0;
    TMessageType RequestType{};
};

}  // namespace Quarn::Rpc::inline Serialize
