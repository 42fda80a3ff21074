/*
 * Makes the controllers of the game's screens and hands each to ControllerManager under its key.
 * WireFloors puts RegisterScreens into the hooks, so the framework can have the screens made
 * without knowing their classes.
 */
#include "app/wiring.h"
#include "engine/core/log.h"
#include "framework/ui/common_prompt_view.h"
#include "framework/ui/controller_manager.h"
#include "framework/ui/mask_view.h"
#include "screens/fight/fight_view.h"
#include "screens/guide/guide_view.h"
#include "screens/help/help_view.h"
#include "screens/home/main_view.h"
#include "screens/home/top_info_view.h"
#include "screens/login/change_name_view.h"
#include "screens/login/log_in_view.h"
#include "screens/popups/setting_view.h"
#include "screens/popups/turntable_view.h"
#include "screens/popups/user_evaluation_view.h"
#include "screens/rank/rank_view.h"
#include "screens/revive/rebirth_view.h"
#include "screens/select_level/select_level_view.h"
#include "screens/settlement/settlement_view.h"
#include "screens/shop/receive_view.h"
#include "screens/shop/shop_view.h"

namespace {

/// One that fails is logged, and the others are still made.
template <class Controller>
void Add(ControllerConst key) {
    // The controller is built inside the guarded call, so a throw from its constructor is caught
    // as well as one from register_. Built outside, it would end RegisterScreens and leave out all
    // the controllers after it. The manager receives the object as a unique_ptr and owns it from
    // then on.
    Guarded([key] { ControllerManager::Ins().register_(key, std::make_unique<Controller>()); });
}

}  // namespace

// In this order the controllers hear an event and the screens get their frame.
void RegisterScreens() {
    using enum ControllerConst;
    // Moving a line changes behaviour, not just layout. A failure keeps the order of the rest:
    // without Shop, SettingUI is the ninth to be registered.
    Add<UIGuideViewController>(Guide);                    // 1
    Add<UILogInViewController>(LogInUI);                  // 2
    Add<UIMainViewController>(GameMainUI);                // 3
    Add<UISelectLevelController>(SelevtLevelUI);          // 4
    Add<UITopInfoViewController>(TopInfoUI);              // 5
    Add<UICommonPromptViewController>(CommonPromptUI);    // 6
    Add<UIReceiveViewController>(Receive);                // 7
    Add<UIFightViewController>(FightView);                // 8
    Add<UIShopViewController>(Shop);                      // 9
    Add<UISettingViewController>(SettingUI);              // 10
    Add<UIChangeNameViewController>(ChangeName);          // 11
    Add<UIRankViewController>(RankingUI);                 // 12
    Add<UIRebirthViewController>(ReBirth);                // 13
    Add<UISettlementViewController>(SettlementUI);        // 14
    Add<UIMaskViewController>(UIMask);                    // 15
    Add<UIHelpViewController>(Help);                      // 16
    Add<UIUserEvaluationViewController>(UserEvaluation);  // 17
    Add<UITurntableViewController>(TurnTable);            // 18
}
