/*
 * Runs the grappling hook as a small state machine in OnFrame. Shoot fixes the target along the
 * aim line's currentDir and sets isEmission; the hook then flies out, holds and pulls once it has
 * arrived, and after Regress clears the flag it flies home and closes. A mechanism that sets
 * Follow or Draggable ends the outward flight early.
 */
#include "gameplay/character/hook.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/audio_controller.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"
#include "gameplay/character/dotted_line.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"

namespace {

const ComponentType<Solidline> kSolidlineType{"Solidline"};

// Units a second: flying out and back, and while a mechanism has it.
constexpr float speed = 200;
constexpr float kCarrySpeed = 10;

constexpr float kArrivalDistance = 0.01f;
constexpr float kHomeDistance = 0.1f;
constexpr const char* kLoadError = "Hook SetTargetPos Load error! ";

}  // namespace

void Hook::Shoot() {
    if (own->IsLocking()) return;
    AudioController::Ins().PlayGameEffect("rays");
    gouzi->SetEnabled(true);
    isEmission = true;
    isArrive = false;
    for (SceneObject* object : {&Owner(), &*linePar}) {
        object->SetActive(true);
        object->SetPosition(own->Owner().Position());
    }
    // Needs the position set above, where the ray starts, and sets the targetPos that the tilt
    // below uses.
    Sight();
    Owner().SetEulerAngles({0, 0, TiltTowards(Owner().Position(), targetPos)});
}

// Undoes what a mechanism may have set, but leaves the hook visible, as OnFrame still has to fly
// it home.
void Hook::Regress() {
    isFirstFrame = true;
    gouzi->SetEnabled(false);
    Follow = nullptr;
    isEmission = false;
    own->HookUnlock();
    isMove = true;
    Draggable = nullptr;
    soot->Owner().SetActive(false);
}

void Hook::Close() {
    Owner().SetActive(false);
    // The rope does not exist before the first frame, yet PlayerEntity::Lock may call this by
    // then.
    if (linePar) linePar->SetActive(false);
}

void Hook::OnFirstFrame() {
    linePar = Instantiate(PathUtils::skillPre + "solidline_new");
    group = linePar->FindPath("group");
    line = group->FindPath("line");
    // Done before the first Lay, which clones this object.
    SetSpriteOrLog(line.Get(), PathUtils::Line, imgRes, kLoadError);
    SetSpriteOrLog(&Owner(), PathUtils::Hook, hookImg, kLoadError);
    gouzi = Owner().Require<CircleCollider>();
    soot = ObjUtils::RequireChild(Owner(), "soot")->Add<EntityBase>();
    soot->Owner().SetActive(false);
    Close();
}

void Hook::OnFrame() {
    if (own->IsLocking()) return;
    UpdateLine();
    const Vec3 position = Owner().Position();
    if (!isEmission) {
        const Vec3 home = own->Owner().Position();
        glm::distance(position, home) <= kHomeDistance ? Close() : MoveTo(home, speed);
    } else if (glm::distance(position, targetPos) > kArrivalDistance && !Draggable && !Follow) {
        MoveTo(targetPos, speed);
    } else {
        Hold();
    }
}

void Hook::OnDestroy() {
    ObjUtils::Destory(linePar);
}

void Hook::Sight() {
    const Bite bite = AimRay(Owner().Position(), own->Owner().TransformDirection({dotted->currentDir, 0}));
    targetPos = bite.point;
    bitten = bite.object;
}

void Hook::UpdateLine() {
    linePar->SetPosition(own->Owner().Position());
    points.Lay(*line, glm::distance(linePar->Position(), Owner().Position()));
    group->SetEulerAngles({0, 0, TiltTowards(linePar->Position(), targetPos)});
}

void Hook::Hold() {
    // Only the first Hold of a shot shakes the scene and plays the effect; Shoot rearms it.
    if (!std::exchange(isArrive, true)) {
        if (own->gameScene) own->gameScene->Shock();
        soot->PlayAsEffect("action");
    }
    isMove ? own->HookHhrink(Owner().Position(), isFirstFrame) : own->StopMove();
    isFirstFrame = false;
    if (Follow) MoveTo(Follow->Position(), kCarrySpeed);
    if (Draggable) MoveTo(own->Owner().Position(), kCarrySpeed);
}

void Hook::MoveTo(Vec3 target, float unitsPerSecond) {
    // At 200 units a second a 0.02 s frame moves 4 units, far more than the arrival distance, so
    // arriving relies on MoveTowards stopping at the target.
    Owner().SetPosition(MoveTowards(Owner().Position(), target, unitsPerSecond * Time::Delta()));
}
