#include <algorithm>
#include <thread>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "realtime/base/utils.h"
#include "realtime/client/duplex_client.h"
#include "realtime/client/rpc_proxy.h"
#include "realtime/game/pk_server_const.h"
#include "support/loopback_peer.h"

namespace {

using namespace Quarn::Rpc;

constexpr std::int32_t kUid = 1001;
const Bytes kCall = WireFrame{.body = "08 0001 000003E9 00"}.Bytes();
const Bytes kReply = WireFrame{.type = WireFrame::kReply, .body = "0A 0000 0000000000000001 00"}.Bytes();

/// From the method's name to the message bytes and back to the arguments. The aim is under 2 microseconds.
void RpcHeartbeatEncodeAndDecode(benchmark::State& state) {
    const std::array parameters{&TypeOf<std::int32_t>()};
    for (auto _ : state) {
        RpcRequest sent;
        sent.ServiceMethodName = Quarn::Rpc::Utils::StringHashCode(PkServerConst::Heartbeat);
        sent.RequestType = TMessageType::Call;
        sent.ReqArgs = {kUid};
        sent.Encode();
        RpcRequest received;
        received.Body = RpcBody::FromBuffer(sent.Body->ToBinary());
        received.Decode(parameters);
        benchmark::DoNotOptimize(received.ReqArgs.data());
    }
}
BENCHMARK(RpcHeartbeatEncodeAndDecode);

/// Answers `count` heartbeats on a thread of its own.
std::jthread Answer(LoopbackPeer& peer, benchmark::IterationCount count) {
    constexpr int kSeqidAt = 13, kSeqidSize = 4;
    return std::jthread{[&peer, count, reply = kReply]() mutable {
        for (benchmark::IterationCount i = 0; i < count; ++i) {
            const Bytes call = peer.Receive(kCall.size()).value();
            std::copy_n(call.begin() + kSeqidAt, kSeqidSize, reply.begin() + kSeqidAt);
            peer.Send(reply);
        }
    }};
}

/// The same bytes over a bare blocking socket: the yardstick for `RpcRoundTrip`.
void RpcBareSocketEcho(benchmark::State& state, LoopbackPeer::Kind kind) {
    LoopbackPeer peer{kind};
    const int client = socket(AF_INET, kind == LoopbackPeer::tcp ? SOCK_STREAM : SOCK_DGRAM, 0), on = 1;
    if (kind == LoopbackPeer::tcp) setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const sockaddr_in address{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}};
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return state.SkipWithError("cannot connect");
    }
    const auto server = Answer(peer, state.max_iterations);
    Bytes reply(kReply.size());
    for (auto _ : state) {
        send(client, kCall.data(), kCall.size(), 0);
        recv(client, reply.data(), reply.size(), MSG_WAITALL);
    }
    close(client);
}

/// A waiting call with its result taken. The aim is at most 4 times the bare echo. The library's log lines are made
/// and passed to the log, which does not print them.
void RpcRoundTrip(benchmark::State& state, LoopbackPeer::Kind kind) {
    Log::SetSink([](LogLevel, std::string_view) {});
    LoopbackPeer peer{kind};
    const RpcProxy tcp{LoopbackPeer::kAddress, peer.Port()};
    RpcUdpDuplexClient udp;
    if (kind == LoopbackPeer::udp) udp.Connect(LoopbackPeer::kAddress, peer.Port());
    const auto server = Answer(peer, state.max_iterations);
    for (auto _ : state) {
        const RpcResult result = kind == LoopbackPeer::tcp ? tcp.InvokeSync(PkServerConst::Heartbeat, {kUid})
                                                           : udp.InvokeSync(PkServerConst::Heartbeat, {kUid}).value();
        benchmark::DoNotOptimize(result.GetValue<std::int64_t>());
    }
    RpcConnectionManager::INSTANCE().RemoveConnection(LoopbackPeer::kAddress, peer.Port());
}

BENCHMARK_CAPTURE(RpcBareSocketEcho, tcp, LoopbackPeer::tcp)->UseRealTime();
BENCHMARK_CAPTURE(RpcRoundTrip, tcp, LoopbackPeer::tcp)->UseRealTime();
BENCHMARK_CAPTURE(RpcBareSocketEcho, udp, LoopbackPeer::udp)->UseRealTime();
BENCHMARK_CAPTURE(RpcRoundTrip, udp, LoopbackPeer::udp)->UseRealTime();

}  // namespace
