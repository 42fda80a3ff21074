#include "framework/app.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/engine.h"
#include "framework/build_settings.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/hooks.h"
#include "framework/scenes_manager.h"
#include "framework/time/clock.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/tips.h"
#include "framework/ui/view_manager.h"

namespace {

constexpr int kTextQuitQuestion = 24;
constexpr const char* kStorePackage = "com.taptap";

}  // namespace

void APP::SendLog(std::string text, LogType type) {
    const std::optional<int> isLogInfo = hooks.isLogInfo();
    if (!isLogInfo || (type == LogType::Log && *isLogInfo == 0)) return;
    RunOnMainThread([text = std::move(text), type] { hooks.post(type == LogType::Log ? "/info" : "/error", text); });
}

std::string APP::facebookID() {
    return BuildSettings::Text("facebookID");
}

void APP::Update() {
    // By id, because an action may add or remove others, or itself.
    for (auto next = update.begin(); next != update.end();) {
        const auto [id, action] = *next;
        Guarded(*action);
        next = update.upper_bound(id);
    }
    Clock::Ins().Update();
    TimerManager::Ins().Update();

    if (Input::KeyDown(Key::escape) && !ViewManager::Ins().isShow(ViewDef::UICommonPromptView)) {
        ShowPrompt(NormalTips{.strWords = kTextQuitQuestion, .entAction = [this] { ExitGame(); }});
    }
}

APP::UpdateId APP::OnReUpdate(Callback action) {
    update.emplace(++lastUpdateId, std::make_shared<Callback>(std::move(action)));
    return lastUpdateId;
}

void APP::UnReUpdate(UpdateId id) {
    update.erase(id);
}

void APP::StartGame() {
    if (loadingGO) loadingGO->Destroy();
    ScenesManager::Ins().LoadScene(SceneMark::Main, kHomeScreen);
    hooks.preloadAds();
}

void APP::Restart() {
    if (isLogin) {
        ScenesManager::Ins().LoadScene(SceneMark::Main, kHomeScreen);
    } else if (!ViewManager::Ins().isShow(ViewDef::UILogInView)) {
        ViewManager::Ins().open(ViewDef::UILogInView);
    }
}

void APP::ExitGame() {
    Engine::Quit();
}

void APP::openPackage() {
    StorePlugin::toMarket(BuildSettings::Text("applicationId"), kStorePackage);
}

void APP::openAPPinMarket() {
    Device::OpenAddress("market://details?id=" + hooks.storeId());
}
