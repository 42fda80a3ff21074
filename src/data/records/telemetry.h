/*
 * Holds the bodies that telemetry.cpp fills by position and hands to `WriteJson`. The order of the
 * fields is therefore as binding as their types: several neighbours are optional texts, and
 * swapping two would compile and send them under each other's keys.
 */
#pragma once

#include <optional>
#include <string>

#include "data/records/envelope.h"

// Reports of what players do, and of errors. `aid` is the device id.

struct WriteHomeRequest {
    std::optional<std::string> aid;
    std::optional<std::string> clickArea;

    void Keys(auto& key) { key("aid", aid)("clickArea", clickArea); }
};

struct WriteLevelRequest {
    std::optional<std::string> aid;
    int level = 0;
    std::optional<std::string> type;  ///< "start" or "end".
    std::optional<std::string> fightid;
    int resurrection = 0;  ///< Revives used.
    // Null in a start report, which sets nothing after `fightid`.
    std::optional<std::string> use_time;
    int result = 0;  ///< Stars won.

    void Keys(auto& key) {
        key("aid", aid)("level", level)("type", type)("fightid", fightid)("resurrection", resurrection);
        key("use_time", use_time)("result", result);
    }
};

struct WriteActiveRequest {
    std::optional<std::string> aid;
    std::optional<std::string> status;
    // Written with a decimal point, 2 seconds as 2.0, and as null if the value is not finite.
    float loadtime = 0;  ///< Seconds since the game started.

    void Keys(auto& key) { key("aid", aid)("status", status)("loadtime", loadtime); }
};

struct WriteLevelLoadRequest {
    std::optional<std::string> aid;
    int level = 0;
    float loadtime = 0;  ///< Seconds.

    void Keys(auto& key) { key("aid", aid)("level", level)("loadtime", loadtime); }
};

struct WriteAdvRequest {
    std::optional<std::string> aid;
    std::optional<std::string> area;
    std::optional<std::string> adv_status;
    // Written with its capital M, as the writer copies keys unchanged; null when the caller gives
    // none.
    std::optional<std::string> Message;

    void Keys(auto& key) { key("aid", aid)("area", area)("adv_status", adv_status)("Message", Message); }
};

struct WriteAdvBtnRequest {
    std::optional<std::string> aid;
    std::optional<std::string> area;
    // Comes after `area`, while `WriteAdvBtn` takes the two in the opposite order.
    std::optional<std::string> type;  ///< "show" or "click".

    void Keys(auto& key) { key("aid", aid)("area", area)("type", type); }
};

struct LogRequest {
    std::optional<std::string> aid;
    std::optional<std::string> crash;

    void Keys(auto& key) { key("aid", aid)("crash", crash); }
};

using WriteReceive = Envelope<std::string>;
using LogReceive = Envelope<std::string>;
