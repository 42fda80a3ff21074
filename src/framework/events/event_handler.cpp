#include "framework/events/event_handler.h"

#include "framework/events/event_mgr_helper.h"

void EventHandler::RegisterEvent(EventDef id) {
    EventMgrHelper::Ins().RegisterEventHandler(id, *this);
}

void EventHandler::UnRegisterEvent(EventDef id) {
    EventMgrHelper::Ins().UnRegisterEventHandler(id, *this);
}

void EventHandler::HandleEvent(EventDef id, LogicEvent& event) {
    if (Handler) Handler(id, event);
}
