#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "framework/ui/view_def.h"
#include "framework/utils/obj_utils.h"

class BaseController;
class Canvas;
class IBaseView;

/// What a caller passes to a screen.
using ViewParams = std::vector<std::any>;

/// What a screen is opened with: itself, and the caller's values.
struct OpenArgs {
    /// Throws when the caller passed no T there.
    template <class T>
    const T& Param(std::size_t index) const {
        return std::any_cast<const T&>(params.at(index));
    }

    IBaseView& view;
    const ViewParams& params;
};

class IBaseView : public Referable {
public:
    virtual ~IBaseView() = default;

    virtual void setViewTop() = 0;
    virtual bool isInit() const = 0;
    virtual bool isShow() const = 0;
    virtual void addToParent() = 0;
    virtual void removeFromParent() = 0;
    virtual void initUI() = 0;
    virtual void initData() = 0;
    virtual void open(const OpenArgs& args) = 0;
    virtual void close(const ViewParams& params) = 0;
    virtual void destroy() = 0;
    virtual void setVisible(bool visible) = 0;
};

/// Base of every screen. A screen is built once, hidden, and lives for the process, so its actions may capture
/// `this`. An override calls the base first.
class BaseEuiView : public IBaseView {
public:
    BaseEuiView(BaseController& controller, LayoutUI layer, ViewDef id);

    /// Instantiates the screen's asset, runs `initUI` and `initData`, and starts the calls of `Update`.
    void LoadUIByLocal(ViewDef id);

    void setViewTop() override;
    bool isInit() const override { return _isInit; }
    /// Also true of a screen whose asset is missing.
    bool isShow() const override { return !Frame || Frame->ActiveSelf(); }
    void addToParent() override;
    void removeFromParent() override;
    void initUI() override { _isInit = true; }
    void initData() override {}
    void open(const OpenArgs&) override { setVisible(true); }
    void close(const ViewParams&) override { setVisible(false); }
    void destroy() override;
    void setVisible(bool visible) override;

    /// Every frame, shown or not.
    virtual void Update() {}
    virtual void OnBackBtnClick() { onClose(); }
    /// Closes this screen.
    void onClose();
    void ShowDummy() {}

    bool isPreload() const { return _isPreload; }
    void setResources(std::vector<std::string> resources) { _resources = std::move(resources); }

    /// A descendant of the frame, or of `parent`, or its component; null when there is none.
    template <class T = SceneObject>
    T* FindChild(std::string_view name) const {
        return FindChild<T>(nullptr, name);
    }
    template <class T = SceneObject>
    T* FindChild(SceneObject* parent, std::string_view name) const {
        return Frame && !name.empty() ? ObjUtils::FindChild<T>(parent ? *parent : *Frame, name) : nullptr;
    }

    Ref<SceneObject> Frame;
    Ref<Canvas> myParent;

protected:
    /// For `initUI`: an element that the layout must have. See `ObjUtils::RequireChild`.
    ObjUtils::RequiredChild Element(std::string_view path) const { return ObjUtils::RequireChild(*Frame, path); }
    /// Gives the text element there a text of the table.
    void SetCaption(std::string_view path, int textId) const;
    /// Adds an action to the button there.
    void OnClick(std::string_view path, Callback action) const;

    Ref<BaseController> _controller;
    const LayoutUI layout;
    const ViewDef _key;

private:
    bool _isInit = false;
    bool _isPreload = false;
    std::vector<std::string> _resources;
};

namespace ClientCore {

/// A screen that is a part of another.
class BaseEuiChildView : public BaseEuiView {
public:
    BaseEuiChildView(BaseController& controller, LayoutUI layer, SceneObject*, ViewDef key)
        : BaseEuiView(controller, layer, key) {}

    void onChildGroupShow() {}
    void onChildGroupHide() {}
};

}  // namespace ClientCore
