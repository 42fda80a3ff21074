#include "realtime/connection/transaction.h"

#include "realtime/transport/memory_transports.h"

namespace Quarn::Rpc::inline Tcp {

void RpcDuplexTransaction::WriteFrame(TProtocol& proto, ByteView message) {
    std::scoped_lock lock{proto.writeMutex};
    try {
        proto.WriteBinary(message);
        proto.Transport->Flush();
    } catch (...) {
        if (auto* buffered = dynamic_cast<BufferIOStreamTransport*>(proto.Transport.get())) buffered->Reset();
        throw;
    }
}

Bytes RpcDuplexTransaction::MessageOf(const std::optional<RpcBody>& body) {
    if (!body) throw ArgumentNullError("Rpcbody is null");
    return body->ToBinary();
}

}  // namespace Quarn::Rpc::inline Tcp
