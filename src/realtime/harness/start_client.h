#pragma once

#include "engine/scene/component.h"
#include "realtime/client/duplex_client.h"
#include "realtime/game/wire_structs.h"

class Button;

/// Tries the TCP client by hand (scene "StartClient"): broadcasts its buttons and the arrow keys.
class StartClient : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    /// Connects and logs in, which blocks for a second; or, when connected, closes.
    void connect();
    void jump();
    void down();
    void broadcast2AllClient(std::int32_t cmd);

private:
    void Broadcast(const RpcParams& command);
    Quarn::Rpc::RpcDuplexClient& Client() const;

    Ref<Button> connectButton;
    Ref<Button> jumpButton;
    Ref<Button> downButton;
    bool isConnected = false;
    Quarn::Rpc::RpcDuplexClient* rpcClient = nullptr;  // From the first frame on.
};
