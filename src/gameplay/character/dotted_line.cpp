/*
 * Steers and draws the aim line: Show enables the updates, Sight stores the stick's offset and
 * activates the object, and OnFrame turns currentDir towards it, casts a ray that way and lays the
 * dots. Hook shoots along the same currentDir.
 */
#include "gameplay/character/dotted_line.h"

#include "engine/core/time.h"
#include "framework/player_prefs_manager.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"
#include "gameplay/character/player_entity.h"

void DottedLine::Show() {
    if (own->IsLocking()) return;
    isShow = true;
    Owner().SetPosition(own->Owner().Position());
}

void DottedLine::Sight(Vec2 pos) {
    if (own->IsLocking()) return;
    dir = pos;
    Owner().SetActive(true);
}

void DottedLine::Close() {
    Owner().SetActive(false);
    isShow = false;
}

void DottedLine::OnFirstFrame() {
    group = ObjUtils::RequireChild(Owner(), "group");
    point = ObjUtils::RequireChild(*group, "point");
    // Without this the model dot would stay outside the row and not be placed or hidden with it.
    points.Add(*point);
    SetSpriteOrLog(point.Get(), PathUtils::Line, imgRes, "DottedLine Load error! ");
    speed = PlayerPrefsManager::Sensitivity();
}

void DottedLine::OnFrame() {
    if (own->IsLocking()) return;
    if (!isShow) {
        dir = currentDir;
        return;
    }
    // The step shrinks with the gap: 100 units off at speed 2 and 0.02 s gives 4.
    currentDir = MoveTowards(currentDir, dir, glm::distance(dir, currentDir) * speed * Time::Delta());
    own->SetFlipX(currentDir.x < 0);

    SceneObject& line = Owner();
    targetPos = AimRay(line.Position(), line.TransformDirection({currentDir, 0})).point;
    line.SetPosition(own->Owner().Position());
    points.Lay(*point, glm::distance(line.Position(), targetPos));
    group->SetEulerAngles({0, 0, TiltTowards(line.Position(), targetPos)});
}
