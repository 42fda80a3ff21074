/*
 * Keeps screens in a map by id and, apart from it, a list of the ids that are open, in opening
 * order. A screen has to be registered before open can show it, and both open and close go through
 * that list, which is also what isShow reads. The layer canvases are loaded once and serve as
 * parents for the screens' frames.
 */
#include "framework/ui/view_manager.h"

#include <algorithm>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "framework/utils/path_utils.h"

void ViewManager::LoadCanvas() {
    // Stops at the first layer that is already loaded, so a repeated call does not build a second
    // set. A layer that fails to load is logged and left out of the map.
    for (auto layer = LayoutUI::Bg; layer != LayoutUI::Max && !layDic.contains(layer);
         layer = LayoutUI{int(layer) + 1}) {
        SceneObject* object = Instantiate(PathUtils::uiPre + "Canvas/Canvas" + NameOf(layer));
        if (!object) {
            Log::Error("LoadCanvas error " + NameOf(layer));
            continue;
        }
        object->SetLocalScale(Vec3{1});
        object->KeepAcrossScenes();
        layDic[layer] = object->Get<Canvas>();
    }
}

void ViewManager::register_(ViewDef id, std::unique_ptr<IBaseView> view) {
    if (view && !_views.contains(id)) (_views[id] = std::move(view))->addToParent();
}

void ViewManager::destroy(ViewDef id, std::unique_ptr<IBaseView> newView) {
    // The old screen is closed while it is still in the map, since close looks it up there. Taking
    // it out then frees the id, without which register_ would drop the new screen. With a null
    // newView the id ends up unregistered.
    close(id);
    if (const auto old = _views.extract(id)) old.mapped()->destroy();
    register_(id, std::move(newView));
}

void ViewManager::clear() {
    // Has to come before the map is emptied, or close would find no screens to call.
    closeAll();
    _views.clear();
}

IBaseView* ViewManager::open(ViewDef id, const ViewParams& params) {
    IBaseView* view = getView(id);
    if (!view || !view->isInit()) return view;  // Without its asset a screen has no widgets to fill.
    if (!view->isShow()) {
        view->addToParent();
        // Listed first: a screen whose `open` throws after showing itself must still be closable.
        if (!isShow(id)) _opens.push_back(id);
        Log::Info("Opening " + NameOf(id));
    }
    view->open({*view, params});
    view->setViewTop();
    return view;
}

void ViewManager::close(ViewDef id, const ViewParams& params) {
    // The id leaves the list before the screen's own close runs, so a nested call for the same id
    // returns here. It also lets closeAll come to an end, even for an id whose screen is no longer
    // registered.
    if (std::erase(_opens, id) == 0) return;
    Log::Info("Closing " + NameOf(id));
    if (IBaseView* view = getView(id)) view->close(params);
}

void ViewManager::closeView(const IBaseView& view, const ViewParams& params) {
    // The map is keyed by id, so a screen is found by comparing addresses; one that is not
    // registered is ignored.
    const auto found = std::ranges::find(_views, &view, [](const auto& entry) { return entry.second.get(); });
    if (found != _views.end()) close(found->first, params);
}

void ViewManager::closeAll() {
    while (!_opens.empty()) close(_opens.front());
}

void ViewManager::closeChangeSceneUI() {
    for (const ViewDef id : _changeSceneClose) close(id);
}

void ViewManager::closeEnterFBUI() {
    for (const ViewDef id : _enterFBClose) close(id);
}

bool ViewManager::isShow(ViewDef id) const {
    return std::ranges::find(_opens, id) != _opens.end();
}

IBaseView* ViewManager::getView(ViewDef id) const {
    const auto found = _views.find(id);
    return found == _views.end() ? nullptr : found->second.get();
}

void ViewManager::topView(ViewDef id) const {
    const IBaseView* view = getView(id);
    if (!view) return Log::Info("UI_" + NameOf(id) + "不存在");
    if (!view->isShow()) return Log::Info("请先打开UI_" + NameOf(id));
    if (!dynamic_cast<const BaseEuiView*>(view)) Log::Info("view type error");
}

Canvas* ViewManager::GetLayout(LayoutUI layer) const {
    const auto found = layDic.find(layer);
    return found == layDic.end() ? nullptr : found->second.Get();
}

void ViewManager::SetLayout(LayoutUI layer, const BaseEuiView& view) const {
    // Without a canvas for the layer the frame keeps its parent.
    if (const Canvas* canvas = GetLayout(layer)) view.Frame->SetParent(&canvas->Owner());
}
