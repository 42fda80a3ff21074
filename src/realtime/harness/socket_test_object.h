#pragma once

#include "engine/scene/component.h"
#include "realtime/socket/proto_manager.h"

/// Four buttons that try the plain socket client by hand (scene "SocketTest"). It needs a `SocketHelper`.
class test : public Component {
public:
    void OnWake() override;
    void OnDisable() override;
    void OnGui() override;

    void Response(const Resp& r);
    static void ConnectCallBack();
    static void TestCallBack() {}

private:
    /// Draws the next button of the column; true when it is pressed.
    bool NextButton(std::string label);

    int high = 0;  // The next button's distance from the top, in pixels.
};
