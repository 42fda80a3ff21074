#include "realtime/connection/udp_connection.h"

#include <fmt/format.h>

#include "realtime/base/rpc_log.h"
#include "realtime/dispatch/duplex_processor.h"
#include "realtime/transport/socket_transports.h"

namespace Quarn::Rpc::inline Udp {
namespace {

using enum LogTo;

TransactionTable transMap;
const DuplexProcessor processor;

}  // namespace

UdpRealRpcConnection::UdpRealRpcConnection(RpcConnectionPosition position, RpcConnectionType type,
                                           const std::string& address, IpEndpoint endpoint)
    : RpcConnection(position, type, address, endpoint.port, MakeSocket(address, endpoint.port)),
      Endpoint(std::move(endpoint)) {}

std::unique_ptr<TTransport> UdpRealRpcConnection::MakeSocket(const std::string& address, int port) {
    RpcLog(Info, ConnectLine(address, port));
    return std::make_unique<TUdp>(address, port);
}

TransactionTable& UdpRealRpcConnection::TransMap() const {
    return transMap;
}

void UdpRealRpcConnection::ReadMessage() {
    try {
        while (Proto()) {
            try {
                processor.Process(*this);
            } catch (...) {
                RpcLog({View, Error, RemoteError}, "Process " + FailureMessage());
                if (const Handler handler = rpcEvent.Get()) handler(*this);
                Destroy();
            }
        }
    } catch (...) {
        RpcLog(Info, "Reading thread " + FailureMessage());
        RpcLog(Error, "Reading thread :" + FailureText());
        RpcLog(View, "ReadMessage error" + FailureText());
        RpcLog(RemoteError, "ReadMessage Error:" + FailureText());
    }
    RpcLog({Error, RemoteError}, EndReading());
}

void UdpRealRpcConnection::ReportCreated(std::int32_t seqid) const {
    RpcLog(RemoteInfo, fmt::format("{} craeted   {}", seqid, transMap.Count()));
}

void UdpRealRpcConnection::Report(Event event) const {
    switch (event) {
        case Event::EncodeFailed: return RpcLog(RemoteError, " request.Encode  : " + FailureText());
        case Event::SendFailed: return RpcLog({RemoteError, View}, "SendRequest error:" + FailureText());
        case Event::DestroyFailed: return RpcLog({RemoteError, Error}, FailureText());
        case Event::Closed: return RpcLog(RemoteError, " proto Close");
    }
}

}  // namespace Quarn::Rpc::inline Udp
