#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/singleton.h"
#include "framework/ui/base_eui_view.h"

/// Owns the screens and their layers; opens, closes and finds them by id.
class ViewManager : public BaseClass<ViewManager> {
public:
    void Init() { LoadCanvas(); }
    void LoadCanvas();

    /// A second screen for one id is dropped.
    void register_(ViewDef id, std::unique_ptr<IBaseView> view);
    void unregister(ViewDef id) { _views.erase(id); }
    /// Replaces a registered screen.
    void destroy(ViewDef id, std::unique_ptr<IBaseView> newView);
    void clear();

    /// Shows the screen in front of its layer, or refreshes it when it is showing. Null for an unknown id.
    IBaseView* open(ViewDef id, const ViewParams& params = {});
    void close(ViewDef id, const ViewParams& params = {});
    void closeView(const IBaseView& view, const ViewParams& params = {});
    /// In the order in which they were opened.
    void closeAll();
    void closeChangeSceneUI();
    void closeEnterFBUI();

    /// Whether it has been opened here and not closed since.
    bool isShow(ViewDef id) const;
    int currOpenNum() const { return int(_opens.size()); }
    IBaseView* getView(ViewDef id) const;
    /// Logs why the screen could not be brought to the front.
    void topView(ViewDef id) const;

    Canvas* GetLayout(LayoutUI layer) const;
    void SetLayout(LayoutUI layer, const BaseEuiView& view) const;

    // No screen preloads, excludes another or has a sound or a skin of its own.
    void initEnterFBCloseUI() {}
    void initChangeSceneCloseUI() {}
    void openUIPlaySound() {}
    void closeUIPlaySound() {}
    void setViewLoading() {}
    void heroDeathCloseUI() {}
    void closeExclusionUI() {}
    void onLoadingPreloadUI() {}
    void onLoadNeedPreloadUI() {}
    std::string getSkin(ViewDef) const { return ""; }

    std::vector<ViewDef> _needPreload, _changeSceneClose, _enterFBClose, _freeResClose;

private:
    std::map<ViewDef, std::unique_ptr<IBaseView>> _views;
    std::vector<ViewDef> _opens;
    std::map<LayoutUI, Ref<Canvas>> layDic;
};
