#include "framework/events/event_def.h"

std::string NameOf(EventDef id) {
    constexpr const char* kLow[] = {
        "NONE",           "Test",          "AttributeChange", "Callback",           "UpdateFriends", "UpdateRank",
        "UpdateLevel",    "UpdateRewards", "UpdateManue",     "UpdatePlayerStatus", "floating",      "BuyFailBack",
        "ChangeNameFail", "OpenLevelInfo", "Rebrith",         "Settlement"};
    constexpr const char* kHigh[] = {"RepAction",    "BtnHpNum", "Guide", "SetPlayerIcon",
                                     "UpdateMianBg", "RepEnd",   "Max"};
    if (id >= EventDef::NONE && id <= EventDef::Settlement) return kLow[int(id)];
    if (id >= EventDef::RepAction && id <= EventDef::Max) return kHigh[int(id) - int(EventDef::RepAction)];
    return std::to_string(int(id));
}
