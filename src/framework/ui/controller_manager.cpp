/*
 * Keeps one controller per key and hands out plain pointers, null for an unknown key, while
 * ownership stays in the map.
 */
#include "framework/ui/controller_manager.h"

#include <utility>

#include "framework/app.h"
#include "framework/game_controller.h"
#include "framework/hooks.h"

void ControllerManager::RegisterAllController() {
    // The flag is cleared before the hook runs, so a nested call doesn't register the screens
    // again.
    if (std::exchange(APP::Ins().FirstRun, false)) hooks.registerScreens();
}

void ControllerManager::RegisterGameController() {
    // Must run before `RegisterAllController`, which clears the flag tested here.
    if (APP::Ins().FirstRun) register_(ControllerConst::GameMain, std::make_unique<GameController>());
}

void ControllerManager::register_(ControllerConst key, std::unique_ptr<BaseController> controller) {
    _modules.try_emplace(key, std::move(controller));
}

BaseController* ControllerManager::getController(ControllerConst key) const {
    const auto found = _modules.find(key);
    return found == _modules.end() ? nullptr : found->second.get();
}

BaseModel* ControllerManager::getControllerModel(ControllerConst key) const {
    const BaseController* controller = getController(key);
    return controller ? controller->getModel() : nullptr;
}
