/*
 * Turns a level's result into event parameters and back. The third flag travels as text, and
 * unreadable text counts as 0.
 */
#include "screens/shared/level_outcome.h"

#include "framework/events/event_mgr_helper.h"
#include "framework/utils/str_utils.h"

LevelOutcome LevelOutcome::Of(const LogicEvent& event) {
    return {event.IntParam0, event.IntParam1, StrUtils::ParseInt(event.StrParam0).value_or(0), event.StrParam1};
}

void LevelOutcome::PushSettlement() const {
    EventMgrHelper::Ins().PushEvent(EventDef::Settlement, c1, c2, std::to_string(c3), time);
}
