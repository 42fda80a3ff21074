#pragma once

#include "framework/ui/base_controller.h"

/// Runs the actions that `EventDef::Callback` carries: the hand-off to the main thread.
class GameController : public BaseController {
public:
    GameController() { RegisterEvent(EventDef::Callback); }

    void HandleEvent(EventDef id, LogicEvent& event) override;
};
