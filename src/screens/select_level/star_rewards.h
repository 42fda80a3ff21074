#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "screens/shared/model_studio.h"

class Button;
class Image;
class Text;
struct RewardConfig;

/// One chest on a theme's star track.
class StarRewards : public Referable {
public:
    StarRewards(SceneObject& chest, SceneObject& parent);

    /// Shows the chest at `x` on the track: locked, claimable or claimed, for a player with that many stars.
    void UpdateUI(std::shared_ptr<const RewardConfig> reward, float x, int stars);
    /// Asks the server for the reward.
    void Gain();
    void SetActive(bool on);

private:
    void ShowPrize();
    void ShowClaim(bool reached, bool claimed);
    void Announce(const RewardConfig& reward);

    Ref<SceneObject> entity;
    Ref<Button> btn_rewards;
    Ref<SceneObject> trs_rewardsmodel;
    Ref<SceneObject> img_rewards;  // The mark of a claimed chest.
    Ref<Image> img_icon;
    Ref<SceneObject> img_newskin;
    Ref<Text> txt_newskin, txt_goldcount, txt_need;
    Ref<SceneObject> trs_rewardside;  // The shine of a claimable one.
    ModelStudio studio;
    std::shared_ptr<const RewardConfig> config;
};
