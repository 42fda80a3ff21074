#pragma once

#include <map>
#include <memory>

#include "engine/core/callback.h"
#include "framework/ui/base_controller.h"

/// Owns the controllers.
class ControllerManager : public BaseClass<ControllerManager> {
public:
    /// Builds every screen, the first time only.
    void RegisterAllController();
    void RegisterGameController();

    /// A second controller for one key is dropped.
    void register_(ControllerConst key, std::unique_ptr<BaseController> controller);
    void unregister(ControllerConst key) { _modules.erase(key); }
    void clear() { _modules.clear(); }

    bool isExists(ControllerConst key) const { return _modules.contains(key); }
    BaseController* getController(ControllerConst key) const;
    BaseModel* getControllerModel(ControllerConst key) const;

    /// Nothing is preloaded, and the action is not run.
    void loadingPreloadUI(const Callback&) { ViewManager::Ins().onLoadingPreloadUI(); }

private:
    std::map<ControllerConst, std::unique_ptr<BaseController>> _modules;
};
