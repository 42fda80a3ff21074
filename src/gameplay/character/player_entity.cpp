/*
 * Builds the character with its aim line, hook and progress bar, and holds the entry points for
 * its states and its work in each frame. Init has to come before Hook, Height and the progress bar
 * methods, because they use the references it fills without checking them. Enter ties a state to
 * its animation through NameOf.
 */
#include "gameplay/character/player_entity.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player.h"
#include "data/web/load_utils.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/hook.h"
#include "gameplay/game_scene.h"

std::string NameOf(EntityState state) {
    // Indexed by the enum's value, so the order must match EntityState: `hook` is 7 and gives
    // "hook". A state without a name here would read past the end.
    constexpr const char* kNames[] = {"idle",     "run", "roll", "fly",        "death",
                                      "readyHug", "hug", "hook", "runInertia", "flyInertia"};
    return kNames[int(state)];
}

void PlayerEntity::Init(int id, const Player& own) {
    config = CharacterConfig::Get(id);
    type = EntityType::player;
    smearCon = SmearConfig::Get(own.CurrentSmearID);
    // Not fatal: UpdateSmear returns early without a config, so the character only leaves no
    // trail.
    if (!smearCon) Log::Error(fmt::format("there is no trail {}", own.CurrentSmearID));

    dotted = Ref(Instantiate(PathUtils::skillPre + "dottedline_new"))->Add<DottedLine>();
    dotted->own = this;
    dotted->imgRes = config->dottedline;
    dotted->Owner().SetActive(false);

    hook = Ref(Instantiate(PathUtils::skillPre + "hook1"))->Add<::Hook>();
    hook->own = this;
    hook->imgRes = config->solidline;
    hook->dotted = dotted;
    hook->hookImg = config->hook;

    rig = Owner().Require<Body>();
    coll = Owner().Require<BoxCollider>();
    // A pull sets the friction to 0 in its first frame, and HookUnlock puts this value back.
    grip = coll->friction;
    gameScene = GameScene::Current();
    resurrectionCount = 0;
    progressbar = ObjUtils::RequireChild(Owner(), "progressbar");
    CloseProgressbar();
}

void PlayerEntity::Destory() {
    if (dotted) dotted->Owner().Destroy();
    if (hook) hook->Owner().Destroy();
    Owner().Destroy();
}

void PlayerEntity::Idle() {
    Enter(EntityState::idle, kOwnCount);
}

void PlayerEntity::Hook() {
    // Aiming would overwrite the death or hug state, and IsLocking would stop holding.
    if (IsLocking()) return;
    dotted->Show();
    Enter(EntityState::hook, kOwnCount);
}

void PlayerEntity::ShowProgressbar(const std::string& proName) {
    progressbar->Owner().SetActive(true);
    progressbar->fillAmount = 1;
    LoadUtils::SetImage(proName, *progressbar, PathUtils::Progressbar);
}

void PlayerEntity::UpdateProgressbar(float total, float pro) {
    // `pro` counts up: 2 of a total of 5 leaves the bar 0.6 full. `total` must not be 0.
    progressbar->fillAmount = 1 - pro / total;
}

void PlayerEntity::CloseProgressbar() {
    progressbar->Owner().SetActive(false);
}

float PlayerEntity::Height() const {
    return coll->WorldBounds().Height();
}

void PlayerEntity::UpdateMe() {
    // Uses the velocity sampled in an earlier frame, since CheckVelocity runs last.
    UpdateSmear();
    ReadyHug();
    Inertia();
    CheckVelocity();
}

// Restarts the animation even when the state is unchanged, which is why Run compares the state
// first.
void PlayerEntity::Enter(EntityState state, int loop) {
    currentState = state;
    PlayAni(NameOf(state), loop);
}
