/*
 * Brings up the game's lower floors against the scripted peer and writes the events it listens for
 * into `story`. The constructor names the host and the device, puts an object in the scene that
 * updates the app, and then registers the listener. A test scripts its answers, sets off requests,
 * and calls Settle or Await so that frames run and the effects arrive.
 */
#include "support/client_rig.h"

#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "app/wiring.h"
#include "data/update_manager.h"
#include "engine/net/web_client.h"
#include "engine/ui/event_system.h"
#include "framework/app.h"
#include "framework/build_settings.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/player_prefs_manager.h"
#include "framework/ui/controller_manager.h"

namespace {

/// A reply's changes, then its action, take a pass of the bus each.
constexpr int kFramesAfterAReply = 3;

// Ties the app's update to the scene, so that the app moves on as the driver steps frames.
struct AppLoop : Component {
    void OnFrame() override { APP::Ins().Update(); }
};

}  // namespace

ClientRig::ClientRig() {
    WireFloors();
    UseServer(peer.Host());
    PlayerPrefsManager::device = kDeviceId;
    SceneObject& loop = SceneObject::Create("loop");
    loop.Add<AppLoop>();
    loop.Add<EventSystem>();
    EventMgrHelper::Ins().Init();
    ControllerManager::Ins().RegisterGameController();

    listener.Handler = [this](EventDef id, const LogicEvent& event) {
        // An int of -1 counts as unset: with 3 the entry is the event's name and " 3", with -1 the
        // name alone.
        story.push_back(std::string(NameOf(id)) + (event.IntParam0 == -1 ? "" : fmt::format(" {}", event.IntParam0)));
    };
    using enum EventDef;
    for (const EventDef id : {AttributeChange, UpdateLevel, UpdateRank, UpdateRewards, BuyFailBack, ChangeNameFail}) {
        listener.RegisterEvent(id);
    }
}

void ClientRig::UseServer(const std::string& host) {
    // Doubled braces are format escapes, so the text holds single ones around the host.
    BuildSettings::Override(fmt::format(R"({{"hosts": {{"domesticFormal": "{}"}}}})", host));
}

std::vector<std::string> ClientRig::Posted(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const HttpPeer::Request& request : peer.Requests("/api" + path)) bodies.push_back(request.body);
    return bodies;
}

void ClientRig::Await(const std::function<bool()>& condition) {
    if (!WaitUntil(condition)) throw std::runtime_error("waited in vain");
}

void ClientRig::Settle() {
    // The loop sleeps without stepping, so no frame passes however long the replies take. Their
    // effects get the frames after it, and a request which those frames start is not waited for.
    for (const auto end = std::chrono::steady_clock::now() + 30s; WebClient::InFlight() > 0;) {
        if (std::chrono::steady_clock::now() > end) throw std::runtime_error("a request does not end");
        std::this_thread::sleep_for(1ms);
    }
    Step(kFramesAfterAReply);
}

void ClientRig::ReceiveVersion(std::string_view data) {
    // The data is pasted in unquoted and must be JSON itself; the answer has to be scripted before
    // the update asks for it.
    Answer("/res/version", fmt::format(R"({{"code": 1, "data": {}}})", data));
    UpdateManager::Ins().Update(nullptr);
    Settle();
}

Callback ClientRig::Note(std::string name) {
    // The action holds this rig's address and must not be run after the rig is gone.
    return [this, name = std::move(name)] { story.push_back(name); };
}
