#pragma once

#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc::inline Tcp {

/// Routes received frames: a reply to the call that waits for it, a call to the connection's service.
class DuplexProcessor {
public:
    /// Reads and handles one frame. False when no frame could be read; one that cannot be handled is logged.
    bool Process(RpcConnection& connection) const;
    /// Not supported: routing needs the connection.
    bool Process(TProtocol& iprot, TProtocol& oprot) const;
};

}  // namespace Quarn::Rpc::inline Tcp
