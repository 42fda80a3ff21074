/*
 * Draws one reward chest and handles its claim. `UpdateUI` binds the chest to a reward row, places
 * it and derives its state from the star count and the player's claimed rewards. A click leads to
 * `Gain`, which sends the request; on the reply `Announce` updates the mark, opens the receive
 * popup and asks for fresh player and reward data. `Gain` needs an earlier `UpdateUI`, because the
 * row is null until then.
 */
#include "screens/select_level/star_rewards.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "data/web/load_utils.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"
#include "screens/shop/receive_type.h"

using ObjUtils::RequireChild;

namespace {

constexpr int kGoldType = 1;
constexpr int kTextUnnamedSkin = 1;
constexpr float kChestY = 46;
constexpr float kModelY = -1000;

bool IsClaimed(int rewardId) {
    return std::ranges::count(LocalPlayer().starRewardsList, rewardId, &RewardsReceiveInfo::rewardId) > 0;
}

}  // namespace

StarRewards::StarRewards(SceneObject& chest, SceneObject& parent)
    : entity(chest),
      btn_rewards(RequireChild(chest, "btn_rewards")),
      trs_rewardsmodel(RequireChild(chest, "trs_rewardsmodel")),
      img_rewards(RequireChild(chest, "img_rewards")),
      img_icon(RequireChild(chest, "img_icon")),
      img_newskin(RequireChild(chest, "img_newskin")),
      txt_newskin(RequireChild(chest, "img_newskin txt_newskin")),
      txt_goldcount(RequireChild(chest, "txt_goldcount")),
      txt_need(RequireChild(chest, "txt_need")),
      trs_rewardside(RequireChild(chest, "trs_rewardside")),
      studio(*trs_rewardsmodel) {
    chest.SetParent(&parent);
    chest.SetLocalScale(Vec3{1});
    btn_rewards->onClick.Add(WhileAlive(*this, [this] { Gain(); }));
}

void StarRewards::UpdateUI(std::shared_ptr<const RewardConfig> reward, float x, int stars) {
    // The row is stored first because `ShowPrize` reads it from `config`.
    config = std::move(reward);
    SetActive(true);
    entity->SetLocalPosition({x, kChestY, 0});
    trs_rewardsmodel->SetLocalPosition({x, kModelY, 0});
    ShowPrize();
    LoadUtils::SetImage(config->icon, *img_icon, PathUtils::localIconPath);
    txt_need->text = std::to_string(config->condition);
    // For a condition of 10, a player with 9 stars sees the chest locked and one with 12 can claim
    // it, unless its id is already in the claimed list.
    ShowClaim(stars >= config->condition, IsClaimed(config->id));
}

void StarRewards::ShowPrize() {
    const bool gold = config->type == kGoldType;
    txt_goldcount->text = fmt::format("X{}", config->count);
    txt_goldcount->Owner().SetActive(gold);
    txt_newskin->text = StrUtils::GetStr(kTextUnnamedSkin);
    img_newskin->SetActive(!gold);
    // A chest is reused for other rewards, so the previous model is cleared even when the new
    // prize is gold and shows none.
    studio.Clear();

    // For a prize other than gold, `type` is a character id. If the table lacks that character,
    // the general text set above stays and no model is shown.
    if (const auto skin = gold ? nullptr : CharacterConfig::Get(config->type)) {
        studio.Show(PathUtils::modelPre + skin->res);
        txt_newskin->text = StrUtils::GetStr(skin->name);
        Log::Info(txt_newskin->text);
    }
}

void StarRewards::ShowClaim(bool reached, bool claimed) {
    btn_rewards->interactable = reached && !claimed;
    trs_rewardside->SetActive(reached && !claimed);
    img_rewards->SetActive(reached && claimed);
}

void StarRewards::Gain() {
    // The captured pointer keeps the requested row for the reply, even if `UpdateUI` gives the
    // chest another one meanwhile.
    LocalPlayer().StarRewards(config->id, config->condition, config->type, config->count,
                              WhileAlive(*this, [this, reward = config] { Announce(*reward); }));
}

void StarRewards::Announce(const RewardConfig& reward) {
    // The chest may stand for another theme's reward by the time of the reply.
    if (reward.id == config->id) ShowClaim(true, true);
    if (reward.type == kGoldType) {
        ViewManager::Ins().open(ViewDef::UIReceiveView, {ReceiveType::Gold, reward.count});
    } else {
        ViewManager::Ins().open(ViewDef::UIReceiveView, {ReceiveType::Charactor, reward.type, studio.Picture()});
    }
    LocalPlayer().InquirePlayerInfo();
    LocalPlayer().InquireRewardsInfo();
}

void StarRewards::SetActive(bool on) {
    entity->SetActive(on);
}
