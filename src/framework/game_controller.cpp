#include "framework/game_controller.h"

#include "engine/core/callback.h"

void GameController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    const auto* action = id == EventDef::Callback ? std::any_cast<Callback>(&event.Object0) : nullptr;
    if (action && *action) (*action)();
}
