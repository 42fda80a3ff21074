/*
 * Names the server methods as "service.method" texts, which callers pass to the client's Service
 * and InvokeSync.
 */
#pragma once

#include <string_view>

/// The realtime server's methods.
namespace PkServerConst {

// Called with a waiting call, since ConnectManager judges the link by the number it returns; Login
// goes out as a oneway call.
constexpr std::string_view Heartbeat = "playerServer.heartbeat";
constexpr std::string_view Login = "playerServer.login";
constexpr std::string_view pkInvite = "playerServer.pkInvite";
constexpr std::string_view pkInviteConfirm = "playerServer.pkInviteConfirm";
constexpr std::string_view friendInvite = "playerServer.friendInvite";
constexpr std::string_view friendInviteConfirm = "playerServer.friendInviteConfirm";
constexpr std::string_view queryPlayerStatus = "playerServer.queryPlayerStatus";

constexpr std::string_view createRoom = "roomServer.createRoom";
constexpr std::string_view joinRoom = "roomServer.joinRoom";
constexpr std::string_view exitRoom = "roomServer.exitRoom";
constexpr std::string_view masterLeavePlayer = "roomServer.masterLeavePlayer";
constexpr std::string_view beginQuestion = "roomServer.beginQuestion";
constexpr std::string_view matchingRoom = "roomServer.matchingRoom";
constexpr std::string_view fireProp = "roomServer.fireProp";
// The spelling is part of the name that is sent, so it can change only together with the server's.
constexpr std::string_view finisheQuestion = "roomServer.finisheQuestion";
constexpr std::string_view getQuestionByIndex = "roomServer.getQuestionByIndex";

}  // namespace PkServerConst
