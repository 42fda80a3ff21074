/*
 * Keeps the player's record in step with what the server or a sign-in provider reports, and spawns
 * the character that goes with it. UpdatePlayerInfo replaces the account fields and tells
 * listeners through the event bus, while UpdateData and SetRobot set a few fields and push
 * nothing. CreateEntity works from CurrentEntityID, so the skin must be set before it is called.
 */
#include "data/player.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/records/social.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/hooks.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kGuestText = 50;

}  // namespace

void Player::UpdatePlayerInfo(PlayerInfoReceiveData data) {
    Uid = data.id;
    Name = std::move(data.name);
    Third_Id = std::move(data.third_id);
    Status = data.status;
    CurrentEntityID = data.currentEntityID;
    CurrentSmearID = data.currentSmearID;
    Total_Skins = data.total_skins;
    Gold = data.gold;
    Stars = data.stars;
    Total_Stars = data.total_stars;
    Hp = data.hp;
    Max_Level = data.max_level;
    Current_Level = data.current_level;
    // Up to 1800 is kept as it is, so a full wait stays 1800 and does not turn into 0. Above that
    // the remainder counts: 4000 becomes 400.
    Hp_Time = data.hp_time <= kSecondsPerHp ? data.hp_time : data.hp_time % kSecondsPerHp;
    Icon = std::move(data.icon);
    Deviceid = std::move(data.deviceid);
    Is_Register = data.is_register;
    Level_History_Rank = data.level_history_rank;
    characterList = std::move(data.characterList);
    smearsList = std::move(data.smearsList);

    // An empty Third_Id marks a guest, whose name is replaced even when the record carries one.
    if (Name.empty() || Third_Id.empty()) {
        Log::Info("注册或名字为空");
        Name = GuestName(Uid);
    }
    // Pushed last, so that listeners find the whole record and the final name.
    EventMgrHelper::Ins().PushEvent(EventDef::AttributeChange);
}

std::string Player::GuestName(int id) {
    return fmt::format("{} {}", StrUtils::GetStr(kGuestText), id);
}

void Player::UpdateData(const FBUserInfo& info) {
    Name = info.name;
    // Login sends this id along with Name and Icon.
    Third_Id = info.id;
    Icon = info.picture.data.url;
    Log::Error("更新fb信息成功\n");
}

void Player::SetRobot(int id, std::string name, std::string icon, int score) {
    // Logged before the moves below empty the strings. The score is logged and not stored.
    Log::Info(fmt::format("setrobot:{}   {}   {}  {}", id, name, icon, score));
    Uid = id;
    Name = std::move(name);
    Icon = std::move(icon);
}

void Player::CreateEntity() {
    // The reference is cleared before the old character is destroyed, so the early returns below
    // leave it empty.
    if (PlayerEntity* last = std::exchange(CurrentEntity, nullptr).Get()) hooks.destroyCharacter(*last);

    const auto skin = CharacterConfig::Get(CurrentEntityID);
    if (!skin) return Log::Info(fmt::format("CreateEntity error config is null ,ID:{}", CurrentEntityID));
    SceneObject* model = Instantiate(PathUtils::modelPre + skin->res);
    if (!model) return Log::Info("CreateEntity null res:" + skin->res);
    hooks.makeCharacter(*model, *this);
}
