#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "framework/scenes_manager.h"

class Camera;
class LevelObject;
class RescueEntity;
struct LevelConfig;

/// One played level: it builds the layout, the character and the companion, and keeps the level's clock.
class GameScene : public Scenebase {
public:
    /// The level that is loading or running; null at home.
    static GameScene* Current() { return ScenesManager::Ins().SceneAs<GameScene>(); }
    /// Whether the first finger is on an element of a screen; false without a finger.
    static bool IsPointerOverUIObject();

    /// A dull level lacks one group of its props.
    GameScene(int id, bool isDull);

    void Start() override;
    void Update() override;

    /// Both put the character and the companion back on their markers. Traps and the clock go on as they were.
    void Restart();
    void Resurrection();

    /// Shakes the cameras.
    void Shock() const;
    /// After three seconds, counts down for four, then runs `callback`.
    void Countdown(Callback callback);

    const int levelID;
    /// Null when the table has no such level.
    const std::shared_ptr<const LevelConfig> config;
    const bool isDull;
    /// Holds the clock, moving walls and thunderballs while the tutorial shows.
    bool IsPause = false;
    /// Seconds since the level was asked for, its loading included.
    float gameTime = 0;
    Ref<LevelObject> currentLevel;
    Ref<RescueEntity> rescue;
    Ref<Camera> gameCamera;
    Ref<Camera> playerCamer;

private:
    void LoadScene(float whOffset);
    void LoadPlayer();
    void ReportLoad() const;
    /// False when the level, or its character, could not be built.
    bool PlaceOnMarkers() const;
};
