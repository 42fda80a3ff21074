#pragma once

#include <memory>

#include "framework/singleton.h"

class Slider;
struct SceneLoad;

/// Each name is an engine scene's.
enum class SceneMark { SignIn, Main, Game };

/// What the home scene opens with.
constexpr int kHomeScreen = 0;
constexpr int kLevelSelect = 1;

/// The logic that goes with an engine scene. It is updated from the moment its load is accepted, and started once
/// the engine scene is there.
class Scenebase : public Referable {
public:
    virtual ~Scenebase() = default;

    virtual void Init() {}
    virtual void Start() { isStart = true; }
    virtual void Update() {}
    virtual void Destory() { isStart = false; }

    bool isStart = false;
    /// A level is being played.
    bool battleAction = false;
};

/// Switches between the home and the game scene behind a loading view.
class ScenesManager : public BaseClass<ScenesManager> {
public:
    /// How much the running level is stretched along x to fill the screen; about 1 at 16:9.
    static inline float whOffset = 1;

    void Init();
    /// `id` is the level for `Game`, otherwise `kHomeScreen` or `kLevelSelect`. Does nothing while a load runs.
    void LoadScene(SceneMark mark, int id, bool isDull = false);
    void ShowLoading(int sceneId);
    void DestoryLoading();
    void Update();

    /// The logical scene if it is a T, or null.
    template <class T>
    T* SceneAs() const {
        return dynamic_cast<T*>(scene.get());
    }

    SceneMark currentMark = SceneMark::SignIn;
    bool isLoadIng = false;
    /// Null before the first load.
    std::shared_ptr<Scenebase> scene;

private:
    Routine Load(std::string name);

    std::shared_ptr<SceneLoad> operation;
    float currentProgress = 0;
    Ref<SceneObject> loadingObj;
    Ref<Slider> slider;
};
