#pragma once

#include <map>
#include <string>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"

class Armature;

enum class EntityType { player, obstacle, prop, Skill, death };

/// Plays the armature on or below its object, and says when a play has ended.
class EntityBase : public Component {
public:
    // Play counts; any other is that many times.
    static constexpr int kOwnCount = -1;
    static constexpr int kForever = 0;
    static constexpr int kOnce = 1;

    /// With a count above 0, `action` runs in the first frame after that play has completed. Playing the same name
    /// again drops it.
    virtual void PlayAni(const std::string& aniName, int loop, Callback action = nullptr);
    /// Starts `timer` seconds in, and leaves the speed as it is.
    void PlayAniGoToTime(const std::string& aniName, float timer, int loop, Callback action = nullptr);
    void PlayOnceThenLoop(const std::string& once, std::string forever);
    /// Shows the object, plays once, and hides it again.
    void PlayAsEffect(const std::string& aniName);

    /// Forwards and backwards.
    void Positive();
    void Reverse();
    void Stop();
    void SetSortLayerName(std::string_view layerName);

    /// Null when there is none.
    Armature* Animator();
    int AnimatorCount();
    std::string GetAniNameByIndex(int index);
    bool DetectAction(std::string_view actionName);
    /// Empty when there are no animations.
    std::string RandomGetAction();

    bool FlipX();
    bool FlipY();
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);

    void OnFrame() override;
    /// Every frame, after the completion callbacks.
    virtual void UpdateMe() {}
    virtual void Action() {}
    void FullPos() {}

    EntityType type = EntityType::player;
    std::string currentActionName;
    float timeScale = 1;

private:
    bool Begin(const std::string& aniName, float timer, int loop, Callback action);

    Ref<Armature> animator;
    std::map<std::string, Callback> callbackDic;
};
