/*
 * Connects to a test server with the duplex client and broadcasts the player's commands to the
 * other clients. The connect button opens or closes the connection; while it is open, each physics
 * step sends the input axes as a move, and two more buttons send a jump and a down command. Each
 * of these passes through Broadcast as an RpcParams struct.
 */
#include "realtime/harness/start_client.h"

#include <thread>

#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/utils/commond_type.h"
#include "realtime/game/my_callback.h"
#include "realtime/game/realtime_settings.h"

using Quarn::Rpc::Value;

namespace {

const ComponentType<StartClient> kType{"StartClient"};

constexpr std::chrono::milliseconds kTimeToLogIn{1000};

}  // namespace

void StartClient::Describe(Fields& fields) {
    fields("connectButton", connectButton)("jumpButton", jumpButton)("downButton", downButton);
}

void StartClient::OnFirstFrame() {
    // Set before the handlers are added, since they reach the client through Client(), which
    // throws on null.
    rpcClient = &Quarn::Rpc::RpcDuplexClient::INSTANCE();
    connectButton->onClick.Add(WhileAlive(*this, [this] { connect(); }));
    jumpButton->onClick.Add(WhileAlive(*this, [this] { jump(); }));
    downButton->onClick.Add(WhileAlive(*this, [this] { down(); }));
}

void StartClient::OnPhysicsStep() {
    // Past this check a move goes out on every step, even with both axes at 0.
    if (!isConnected) return;
    Broadcast(
        {.Cmd = CommondType::MOVE, .H = Input::Axis(InputAxis::Horizontal), .V = Input::Axis(InputAxis::Vertical)});
}

void StartClient::connect() {
    Log::Info(Value{isConnected}.ToString());
    // The same button disconnects. The flag is cleared before Close, so the physics step stops
    // sending even if Close throws.
    if (std::exchange(isConnected, false)) return Client().Close();

    const RealtimeSettings settings = RealtimeSettings::Read();
    EventMgrHelper::Ins().Init();  // The service will push events from the reading thread.
    Client().Callback(std::make_shared<MyCallback>());
    const bool success = Client().Connect(settings.testHost, settings.tcpTestPort);
    Log::Info("login success:" + Value{success}.ToString());
    if (!success) return;
    Log::Info("connect server success");
    isConnected = true;
    Client().Service("LoginService.login");
    // Service is a oneway call and gives no reply to wait for, so the CONNECT command is held back
    // for a second to let the login be handled first. The click handler blocks for that time.
    std::this_thread::sleep_for(kTimeToLogIn);
    broadcast2AllClient(CommondType::CONNECT);
}

void StartClient::jump() {
    broadcast2AllClient(CommondType::JUMP);
}

void StartClient::down() {
    broadcast2AllClient(CommondType::DOWN);
}

void StartClient::broadcast2AllClient(std::int32_t cmd) {
    // The other members keep their defaults, so H, V and ConnId travel as 0.
    Broadcast({.Cmd = cmd});
}

void StartClient::Broadcast(const RpcParams& command) {
    Client().Service("LoginService.broadcast", {command});
}

Quarn::Rpc::RpcDuplexClient& StartClient::Client() const {
    if (!rpcClient) throw Quarn::Rpc::NullReferenceError("There is no client before the first frame");
    return *rpcClient;
}
