/*
 * Lists, for each wire struct, the members that travel and the number each one has. Numbering
 * starts at 1 in every struct, and both ends must agree on it.
 */
#include "realtime/game/wire_structs.h"

using Quarn::Rpc::RpcProperties;
using Quarn::Rpc::RpcPropertyAttribute;

void RpcPlayer::Describe(RpcProperties& properties) {
    properties.Add(&RpcPlayer::Id, RpcPropertyAttribute{1});
    properties.Add(&RpcPlayer::Name, RpcPropertyAttribute{2});
    properties.Add(&RpcPlayer::Photo, RpcPropertyAttribute{3});
    properties.Add(&RpcPlayer::Status, RpcPropertyAttribute{4});
}

void PlayerList::Describe(RpcProperties& properties) {
    // The elements are RpcPlayer structs, described by their own numbers, so these may repeat
    // them.
    properties.Add(&PlayerList::Players, RpcPropertyAttribute{1});
    properties.Add(&PlayerList::MasterId, RpcPropertyAttribute{2});
    properties.Add(&PlayerList::RoomId, RpcPropertyAttribute{3});
}

void RpcParams::Describe(RpcProperties& properties) {
    properties.Add(&RpcParams::Cmd, RpcPropertyAttribute{1});
    properties.Add(&RpcParams::ConnId, RpcPropertyAttribute{2});
    // H and V carry the axis values of a move; commands such as a jump leave them at 0.
    properties.Add(&RpcParams::H, RpcPropertyAttribute{3});
    properties.Add(&RpcParams::V, RpcPropertyAttribute{4});
}
