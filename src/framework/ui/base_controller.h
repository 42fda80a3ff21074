#pragma once

#include "framework/events/event_handler.h"
#include "framework/ui/view_manager.h"

class BaseModel;

/// Base of every screen's controller: it makes its view and passes events on to it.
///
///     class UIMaskViewController : public BaseController {
///         UIMaskView& maskView = AddView<UIMaskView>(LayoutUI::Popup, ViewDef::UIMaskView);
///     };
class BaseController : public EventHandler {
public:
    void setModel(BaseModel* model);
    BaseModel* getModel() const { return _model.Get(); }
    BaseModel* getControllerModel(ControllerConst key) const;

protected:
    /// Builds a screen, hidden, and hands it to the `ViewManager`. Throws when its id is taken.
    template <class View>
    View& AddView(LayoutUI layer, ViewDef id) {
        auto owned = std::make_unique<View>(*this, layer, id);
        const Ref<View> view = *owned;
        view->LoadUIByLocal(id);
        ViewManager::Ins().register_(id, std::move(owned));
        return *view;
    }

private:
    Ref<BaseModel> _model;
};

/// A controller's data.
class BaseModel : public Referable {
public:
    explicit BaseModel(BaseController& controller) : _controller(controller) { controller.setModel(this); }
    virtual ~BaseModel() = default;

protected:
    Ref<BaseController> _controller;
};

/// A controller's way to a server.
class BaseProxy {
public:
    explicit BaseProxy(BaseController& controller) : _controller(controller) {}

protected:
    Ref<BaseController> _controller;
};
