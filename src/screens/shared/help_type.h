#pragma once

/// What the help popup is opened with.
enum class HelpType {
    SimpleLevel,  ///< The player is stuck: an ad buys an easier try.
    HpNotEnough,  ///< A level start found no stamina: an ad buys some.
};
