/*
 * Builds a screen from its asset and manages its place in the layer that the `ViewManager` gives
 * it. Loading hides the frame, attaches it, runs the screen's own setup and only then subscribes
 * `Update`. Most methods check `Frame` first, because it stays null when the asset is missing.
 */
#include "framework/ui/base_eui_view.h"

#include <fmt/format.h>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/app.h"
#include "framework/ui/base_controller.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"

BaseEuiView::BaseEuiView(BaseController& controller, LayoutUI layer, ViewDef id)
    : myParent(ViewManager::Ins().GetLayout(layer)), _controller(controller), layout(layer), _key(id) {}

void BaseEuiView::LoadUIByLocal(ViewDef id) {
    Frame = Instantiate(PathUtils::uiPre + "MainUI/" + NameOf(id));
    // Leaves before `initUI`, so `isInit` stays false and `Update` is never subscribed.
    if (!Frame) return Log::Error(fmt::format("LoadUIByLocal error: id:{0} res:{0}", NameOf(id)));
    setVisible(false);
    addToParent();  // Before `initUI`, so that its rectangles have their real sizes.
    Guarded([this] {
        initUI();
        initData();
        APP::Ins().OnReUpdate(WhileAlive(*this, [this] { Update(); }));
    });
}

void BaseEuiView::setViewTop() {
    if (Frame && Frame->Parent()) Frame->SetAsLastSibling();
}

void BaseEuiView::addToParent() {
    if (!myParent || !Frame) return;
    Frame->SetParent(&myParent->Owner());
    // Zero offsets are relative to the parent, so this has to follow `SetParent`.
    Frame->GetOrAdd<UiRect>().SetOffsets({}, {});
    Frame->SetLocalScale(Vec3{1});
    Frame->SetLocalPosition({});
}

void BaseEuiView::removeFromParent() {
    if (!Frame || !Frame->Parent()) return;
    // The frame is destroyed too, so the screen can't be attached again afterwards.
    Frame->SetParent(nullptr);
    Frame->Destroy();
}

void BaseEuiView::destroy() {
    // With no parent left, a later `addToParent` does nothing.
    myParent = nullptr;
    _controller = nullptr;
    _resources.clear();
    _isPreload = false;
    removeFromParent();
}

void BaseEuiView::setVisible(bool visible) {
    if (Frame) Frame->SetActive(visible);
}

void BaseEuiView::onClose() {
    // Goes through the `ViewManager` by key instead of hiding the frame directly.
    ViewManager::Ins().close(_key);
}

void BaseEuiView::SetCaption(std::string_view path, int textId) const {
    Element(path).As<Text>().text = StrUtils::GetStr(textId);
}

void BaseEuiView::OnClick(std::string_view path, Callback action) const {
    Element(path).As<Button>().onClick.Add(std::move(action));
}
