#pragma once

#include <string>

/// The screens. Each name is also the screen's asset.
enum class ViewDef {
    UIMainView = 1001,
    UITopInfoView,
    UICommonPromptView,
    UIReceiveView,
    UIMaskView,
    UIFightTopView,  ///< Has no screen.
    UIShopView,
    UISelectLevelView,
    UIRankView,
    UISettingView,
    UIChangeNameView,
    UIFightView,
    UISettlementView,
    UIRebirthView,
    UIHelpView,
    UIGuideView,
    UILogInView,
    UIUserEvaluationView,
    UITurntableView,
    MAX,
};

/// The layers, back to front. Each is one canvas.
enum class LayoutUI { Bg, Main, Popup, Message, Tips, Max };

enum class ControllerConst {
    GameMain,
    GameMainUI,
    LoadingUI,
    Guide,
    LogInUI,
    TopInfoUI,
    RankingUI,
    FriendsUI,
    SettingUI,
    SettlementUI,
    CommonPromptUI,
    floating,
    BackGround,
    Receive,
    Shop,
    UIMask,
    FightView,
    ChangeName,
    SelevtLevelUI,
    ReBirth,
    Help,
    UserEvaluation,
    TurnTable,
};

std::string NameOf(ViewDef id);
std::string NameOf(LayoutUI layer);
