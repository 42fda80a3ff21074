#pragma once

#include "realtime/connection/rpc_connection.h"

namespace Quarn::Rpc {

/// Sends a call and waits for its completion: without limit when `millisecondTimeout` is 0 or less. Nothing when the
/// wait runs out; the call then stays among the waiting ones. Not for the connection's reading thread.
std::optional<RpcResult> InvokeAndWait(RpcConnection& connection, std::string_view serviceMethodName, Arguments args,
                                       int millisecondTimeout);

}  // namespace Quarn::Rpc
