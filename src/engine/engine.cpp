#include "engine/engine.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

namespace {

std::filesystem::path dataFolder;
std::atomic<bool> quitRequested;
bool paused = false;
std::mutex shutdownMutex;
std::vector<Callback> shutdownSteps;

Callback TakeShutdownStep() {
    const std::scoped_lock lock(shutdownMutex);
    if (shutdownSteps.empty()) return nullptr;
    Callback step = std::move(shutdownSteps.back());
    shutdownSteps.pop_back();
    return step;
}

}  // namespace

Engine::Engine(const EngineOptions& options) {
    dataFolder = options.dataFolder;
    quitRequested = false;
    paused = false;
    for (const auto& root : options.assetRoots) Resources::AddRoot(root);
}

Engine::~Engine() {
    Scene::Broadcast(&Component::OnQuit);
    while (const Callback step = TakeShutdownStep()) Guarded(step);
    Scene::DestroyObjects(true);
    Scene::RemoveDestroyed();
    Resources::Clear();
}

void Engine::Step() {
    Time::Advance();
    Scene::RunFirstFrames();

    Scene::Broadcast(&Component::OnPhysicsStep);

    Scene::RunFirstFrames();
    Scene::Broadcast(&Component::OnFrame);
    Routine::ResumeAfterFrame();

    Scene::RunFirstFrames();
    Scene::Broadcast(&Component::OnLateFrame);
    Scene::Broadcast(&Component::OnGui);

    Routine::ResumeAtEndOfFrame();
    Scene::RemoveDestroyed();
    SceneLoader::Step();
}

void Engine::Quit() {
    quitRequested = true;
}

bool Engine::QuitRequested() {
    return quitRequested;
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) Scene::Broadcast(&Component::OnPause, value);
}

void Engine::AtShutdown(Callback step) {
    const std::scoped_lock lock(shutdownMutex);
    shutdownSteps.push_back(std::move(step));
}

const std::filesystem::path& Engine::DataFolder() {
    return dataFolder;
}
