#pragma once

#include "realtime/codec/service_description.h"
#include "realtime/game/wire_structs.h"

/// What the realtime server can tell the game. The methods run on the connection's reading thread; most are accepted
/// and have no effect.
class MyCallback : public Quarn::Rpc::RpcServiceObject {
public:
    void Describe(Quarn::Rpc::ServiceDescription& service) const override;

    void inviteJoinRoom(std::int32_t /*playerid*/, const std::string& /*roomid*/) {}
    void inviteJoinRoomConfirm(std::int32_t /*playerid*/, std::int32_t /*status*/) {}
    void playersInRoom(const PlayerList& /*players*/) {}
    void kickOutMe();
    void addFriend(std::int32_t /*sourceid*/, std::int32_t /*targetid*/) {}
    void addFriendConfirm(std::int32_t targetid, std::int32_t statu);
    void heartbeat(std::int64_t timestamp);
    void unleashProp(std::int32_t /*playerid*/, std::int32_t /*propid*/) {}
    void question(std::int32_t /*questid*/, std::int32_t /*questiMark*/, std::int32_t /*currentPlayerid*/) {}
    void gameEnd(std::int32_t /*currentPlayerId*/) {}
    void playerRank(std::int32_t /*playerid*/, std::int32_t /*questid*/, std::int32_t /*correct*/,
                    std::int32_t /*rank*/) {}
    void createdRoomSuccess(const std::string& roomid);
    void questionEnd() {}
    void errorCode(std::int32_t code, std::int32_t playerid);
    void friendStatus(const std::vector<RpcPlayer>& list);
};
