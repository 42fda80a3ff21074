#include "app/main_scene.h"

#include "app/main.h"
#include "data/config/tables.h"
#include "data/player_manager.h"
#include "framework/ui/view_manager.h"
#include "screens/shared/chapters.h"

void MainScene::Start() {
    Scenebase::Start();
    battleAction = false;
    if (Main::Canvasbg) Main::Canvasbg->SetActive(false);
    if (type != kHomeScreen && type != kLevelSelect) return;

    ViewManager& views = ViewManager::Ins();
    views.closeAll();
    // A level that belongs to no theme has no level select to go back to.
    const auto theme = SceneConfig::Get(Chapters::Of(PlayerManager::Ins().CurLevel));
    if (type == kLevelSelect && theme) {
        views.open(ViewDef::UISelectLevelView, {theme->id});
    } else {
        views.open(ViewDef::UIMainView);
        views.open(ViewDef::UITopInfoView);
    }
}
