#pragma once

#include "realtime/codec/value.h"

// What the game and the realtime server send each other.

struct RpcPlayer : Quarn::Rpc::RpcSerializable {
    static void Describe(Quarn::Rpc::RpcProperties& properties);

    std::int32_t Id = 0;
    std::string Name;
    std::string Photo;
    std::int32_t Status = 0;
};

struct PlayerList : Quarn::Rpc::RpcSerializable {
    static void Describe(Quarn::Rpc::RpcProperties& properties);

    std::vector<RpcPlayer> Players;
    std::int32_t MasterId = 0;
    std::string RoomId;
};

/// A command for the other clients.
struct RpcParams : Quarn::Rpc::RpcSerializable {
    static void Describe(Quarn::Rpc::RpcProperties& properties);

    std::int32_t Cmd = 0;  ///< A `CommondType`.
    std::int32_t ConnId = 0;
    double H = 0;
    double V = 0;
};
