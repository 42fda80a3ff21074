/*
 * Holds the paths that follow the server's base address, each starting with "/" where it has text.
 */
#pragma once

/// The game server's paths. "{0}" stands for the player's id.
namespace HTTPConst {

constexpr const char* log = "";
constexpr const char* getres = "/res/";
constexpr const char* getversion = "/res/version";
// The HTTP class joins base and path without formatting, so the caller must fill in the id first:
// for player 7 this becomes "/player/get/?playerId=7".
constexpr const char* getPlayerInfo = "/player/get/?playerId={0}";
constexpr const char* getLevelinfo = "/player/level/?playerId={0}";
constexpr const char* getSkinsinfo = "/skin/get/?playerId={0}";
constexpr const char* getSmearinfo = "/player/smear/?playerId={0}";
constexpr const char* getRewards = "/reward/get/?playerId={0}";
constexpr const char* getrankList = "/rank/get";
constexpr const char* singup = "/player/login";
constexpr const char* buyskin = "/skin/buy";
constexpr const char* buysmear = "/player/buy_smear";
constexpr const char* goldresurrection = "/player/gold_resurrection";
constexpr const char* settle = "/player/settle";
constexpr const char* update = "/player/update";
constexpr const char* reward = "/reward/gain_reward";
constexpr const char* updatehp = "/adv/hp";
// Several names differ from their paths: this one posts to update_player, not to the path of
// update above, and singup leads to "/player/login".
constexpr const char* updategold = "/player/update_player";
// The final "/" of this path and those below is part of what is sent.
constexpr const char* writehome = "/common/write_home/";
constexpr const char* writeplay = "/common/write_play/";
constexpr const char* writetime = "/common/write_time/";
constexpr const char* writelevel = "/common/write_level/";
constexpr const char* writeadv = "/common/write_adv/";
constexpr const char* writeadvbtn = "/common/write_btn/";
constexpr const char* writecrash = "/common/write_crash/";

}  // namespace HTTPConst
