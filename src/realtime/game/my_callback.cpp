/*
 * Registers the handlers that the server can call by name and carries out the few that have an
 * effect. Describe ties each name to a member function; the connection then calls these on its
 * reading thread. Work that needs the game's state is therefore handed on, to the main thread or
 * as an event, while the other handlers with a body just log or set a timer.
 */
#include "realtime/game/my_callback.h"

#include <fmt/format.h>

#include "data/player_manager.h"
#include "engine/core/log.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/view_manager.h"

namespace {

// The one statu value that addFriendConfirm acts on.
constexpr std::int32_t kFriendAccepted = 1;
constexpr int kInquireFriendsMs = 1000;

}  // namespace

void MyCallback::Describe(Quarn::Rpc::ServiceDescription& service) const {
    service.Add(Quarn::Rpc::RpcServiceAttribute{"GameCallback"});
    // Registers a method under the given text. The text is what a caller has to use, so renaming
    // the C++ method alone does not change the protocol.
    const auto expose = [&service](const char* name, auto method) {
        service.Add(name, method, Quarn::Rpc::RpcMethodAttribute{name});
    };
    expose("inviteJoinRoom", &MyCallback::inviteJoinRoom);
    expose("inviteJoinRoomConfirm", &MyCallback::inviteJoinRoomConfirm);
    expose("playersInRoom", &MyCallback::playersInRoom);
    expose("kickOutMe", &MyCallback::kickOutMe);
    expose("addFriend", &MyCallback::addFriend);
    expose("addFriendConfirm", &MyCallback::addFriendConfirm);
    expose("heartbeat", &MyCallback::heartbeat);
    expose("unleashProp", &MyCallback::unleashProp);
    expose("question", &MyCallback::question);
    expose("gameEnd", &MyCallback::gameEnd);
    expose("playerRank", &MyCallback::playerRank);
    expose("createdRoomSuccess", &MyCallback::createdRoomSuccess);
    expose("questionEnd", &MyCallback::questionEnd);
    expose("errorCode", &MyCallback::errorCode);
    expose("friendStatus", &MyCallback::friendStatus);
}

void MyCallback::kickOutMe() {
    Log::Error("kickOutMe: ");
}

void MyCallback::addFriendConfirm(std::int32_t targetid, std::int32_t statu) {
    Log::Error(fmt::format("addFriendConfirm: targetid {} : statu {}", targetid, statu));
    // A statu of 1 goes on to the timer; 0, 2 or any other number ends here, after the log line.
    if (statu != kFriendAccepted) return;
    // The callback kills the timer by the same id it was set with, so the timer is gone after its
    // first run at 1000 ms.
    TimerManager::Ins().SetTimer(TimerID::InquireFriends, kInquireFriendsMs,
                                 [] { TimerManager::Ins().KillTimer(TimerID::InquireFriends); });
}

void MyCallback::heartbeat(std::int64_t timestamp) {
    Log::Error(fmt::format("heartbeat: timestamp {} ", timestamp));
}

void MyCallback::createdRoomSuccess(const std::string& roomid) {
    Log::Error(fmt::format("createdRoomSuccess : roomid {} ", roomid));
    RunOnMainThread([] {  // The player's state may be read only there.
        // The state is tested when the main thread gets to this, not when the message arrives. A
        // player in a random match keeps the main view open.
        if (LocalPlayer().CurrentState != PlayerState::randommatch) ViewManager::Ins().close(ViewDef::UIMainView);
    });
}

void MyCallback::errorCode(std::int32_t code, std::int32_t playerid) {
    Log::Error(fmt::format("errorCode : code{}  playerid{} ", code, playerid));
}

void MyCallback::friendStatus(const std::vector<RpcPlayer>& list) {
    // Runs on the reading thread, so EventMgrHelper has to be initialised before the connection
    // opens, as ConnectManager::OnConnection does.
    EventMgrHelper::Ins().PushEventEx(EventDef::UpdatePlayerStatus, list);
}
