/*
 * Turns screen and layer ids into text by their position in a table, so each table must keep the
 * order of its enum.
 */
#include "framework/ui/view_def.h"

std::string NameOf(ViewDef id) {
    constexpr const char* kNames[] = {
        "UIMainView",       "UITopInfoView", "UICommonPromptView",   "UIReceiveView",   "UIMaskView",
        "UIFightTopView",   "UIShopView",    "UISelectLevelView",    "UIRankView",      "UISettingView",
        "UIChangeNameView", "UIFightView",   "UISettlementView",     "UIRebirthView",   "UIHelpView",
        "UIGuideView",      "UILogInView",   "UIUserEvaluationView", "UITurntableView", "MAX"};
    const bool named = id >= ViewDef::UIMainView && id <= ViewDef::MAX;
    // 1003 gives entry 2, UICommonPromptView; an id outside the range gives its number as text.
    return named ? kNames[int(id) - int(ViewDef::UIMainView)] : std::to_string(int(id));
}

std::string NameOf(LayoutUI layer) {
    constexpr const char* kNames[] = {"Bg", "Main", "Popup", "Message", "Tips", "Max"};
    return kNames[int(layer)];
}
