/*
 * Stores a controller's own model and finds other controllers' models through the
 * `ControllerManager`.
 */
#include "framework/ui/base_controller.h"

#include "framework/ui/controller_manager.h"

void BaseController::setModel(BaseModel* model) {
    _model = model;
}

BaseModel* BaseController::getControllerModel(ControllerConst key) const {
    return ControllerManager::Ins().getControllerModel(key);
}
