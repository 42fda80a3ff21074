/*
 * Replaces the running logical scene with another behind a loading view. LoadScene retires the old
 * scene and starts the Load coroutine, Update fills the bar and then permits activation, and Load
 * resumes when the operation is done and starts the new scene. The two sides meet in isLoadIng and
 * operation, which Load sets and clears. Init must have hooked Update up, or activation is never
 * permitted.
 */
#include "framework/scenes_manager.h"

#include "engine/assets/prefab.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/slider.h"
#include "framework/app.h"
#include "framework/audio_controller.h"
#include "framework/coroutiner.h"
#include "framework/hooks.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"

namespace {

constexpr float kFullProgress = 100;
// Ten updates bring the bar from 0 to 100, and the eleventh permits activation. The bar counts
// frames, not loaded data.
constexpr float kProgressPerFrame = 10;
// Indexed by the value of SceneMark, so the order must match the enum.
constexpr const char* kSceneNames[] = {"SignIn", "Main", "Game"};

}  // namespace

void ScenesManager::Init() {
    APP::Ins().OnReUpdate([this] { Update(); });
}

void ScenesManager::LoadScene(SceneMark mark, int id, bool isDull) {
    if (isLoadIng) return;  // Before the scene is made: a level's would take over the current level.
    std::shared_ptr<Scenebase> next = hooks.makeScene(mark, id, isDull);
    if (scene) scene->Destory();
    currentProgress = 0;
    currentMark = mark;
    scene = std::move(next);
    ShowLoading(int(mark));
    AudioController::Ins().PlayBgm(mark == SceneMark::Game ? BGMType::game : BGMType::main);
    Coroutiner::Start(Load(kSceneNames[int(mark)]));
}

void ScenesManager::ShowLoading(int) {
    if (loadingObj) return;
    loadingObj = Instantiate(PathUtils::uiPre + "Canvas/LoadingView");
    slider = loadingObj ? ObjUtils::FindChild<Slider>(*loadingObj, "Slider") : nullptr;
    if (slider) slider->SetValue(0);
}

void ScenesManager::DestoryLoading() {
    ObjUtils::Destory(loadingObj);
    loadingObj = nullptr;
    slider = nullptr;
}

void ScenesManager::Update() {
    if (isLoadIng && operation) {
        if (currentProgress < kFullProgress) {
            currentProgress += kProgressPerFrame;
            if (slider) slider->SetValue(currentProgress / kFullProgress);
        } else {
            operation->allowActivation = true;
        }
    }
    if (const auto current = scene) current->Update();  // Held: it may ask for its own successor.
}

Routine ScenesManager::Load(std::string name) {
    isLoadIng = true;
    operation = SceneLoader::Load(std::move(name));
    // Update lifts this once the bar is full.
    operation->allowActivation = false;
    // The load ends here and nowhere else, so that no second one can begin before this scene has started.
    const Wait done = Wait::Until([this] { return operation->Done(); });
    co_await done;

    DestoryLoading();
    isLoadIng = false;
    operation = nullptr;
    // Start may call LoadScene, which is accepted again by now and replaces `scene`. This copy
    // keeps the object alive until its Start returns.
    const auto current = scene;
    current->Start();
}
