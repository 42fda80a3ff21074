/*
 * Starts a level, leaves it for the level select and answers a lack of stamina. `StartLevel` makes
 * its checks before it changes anything, so a refused start leaves the current attempt as it was.
 */
#include "screens/shared/level_road.h"

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/scenes_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/help_type.h"

namespace {

constexpr int kLoadTickMs = 100;

}  // namespace

bool IsLastLevel(int level) {
    // The row count serves as the last level's number, which relies on levels being numbered from
    // 1 without gaps. With 60 rows, level 60 is the last.
    return level >= std::ssize(LevelConfig::Rows());
}

bool StartLevel(int level, LoadTiming timing) {
    if (ScenesManager::Ins().isLoadIng) return false;  // The load would be ignored, and the stamina lost.
    PlayerManager& attempt = PlayerManager::Ins();
    if (attempt.Player.Hp <= 0) {
        AnswerStaminaShortage();
        return false;
    }
    attempt.CurLevel = level;
    attempt.FightId = StrUtils::GetDtStr() + std::to_string(level);
    attempt.Player.WriteLevelStart(level, attempt.FightId, "start");
    if (timing == LoadTiming::on) {
        // Each tick adds 100 / 1000 = 0.1 seconds to the load time.
        TimerManager::Ins().SetTimer(TimerID::LevelLoad, kLoadTickMs,
                                     [&attempt] { attempt.LevelLoadTime += kLoadTickMs / 1000.0f; });
    }
    attempt.Player.UpdatePlayerHp(1);
    ScenesManager::Ins().LoadScene(SceneMark::Game, level);
    return true;
}

void AnswerStaminaShortage() {
    EventMgrHelper::Ins().PushEvent(EventDef::BtnHpNum);
    ViewManager::Ins().open(ViewDef::UIHelpView, {HelpType::HpNotEnough});
}

void LeaveLevel() {
    ScenesManager::Ins().LoadScene(SceneMark::Main, kLevelSelect);
}
