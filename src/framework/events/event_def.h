#pragma once

#include <string>

enum class EventDef {
    NONE,
    Test,
    AttributeChange,  ///< The account record has changed.
    Callback,         ///< Object 0 is a `Callback` to run on the main thread.
    UpdateFriends,
    UpdateRank,
    UpdateLevel,
    UpdateRewards,
    UpdateManue,  ///< A carousel has a new centre.
    UpdatePlayerStatus,
    floating,
    BuyFailBack,
    ChangeNameFail,
    OpenLevelInfo,  ///< Int 0 is the level.
    Rebrith,        ///< A level has ended. Ints: won, second star. Texts: third star, seconds.
    Settlement,     ///< As `Rebrith`, once no revive can follow.

    RepAction = 10000,
    BtnHpNum,       ///< A level start found no stamina.
    Guide,          ///< Int 0 is the level, float 0 its aspect factor.
    SetPlayerIcon,  ///< Int 0 is 1 to show the top bar's player block.
    UpdateMianBg,   ///< A carousel's drag has ended.
    RepEnd,
    Max,
};

/// The value's name, or its number when it has none.
std::string NameOf(EventDef id);
