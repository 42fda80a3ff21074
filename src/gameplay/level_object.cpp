/*
 * Binds a level's layout to its named children, fits it to the screen's width and can switch off
 * one prop group at random. Init has to run before Dull, which searches only under the Props that
 * Init finds.
 */
#include "gameplay/level_object.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "framework/utils/obj_utils.h"

namespace {

const ComponentType<OriganGroup> kType{"OriganGroup"};

}  // namespace

void LevelObject::Init(float whOffset) {
    SceneObject& root = Owner();
    root.SetPosition({});
    front = ObjUtils::FindChild(root, "front");
    back = ObjUtils::FindChild(root, "back");
    start = ObjUtils::RequireChild(root, "Start");
    end = ObjUtils::RequireChild(root, "End");
    Props = ObjUtils::FindChild(root, "Props");
    walls = ObjUtils::FindChild(root, "walls");
    root.SetLocalScale({whOffset, 1, 0});
    for (const auto& marker : {start, end}) {
        if (marker->ChildCount() > 0) marker->Child(0).SetActive(false);
    }
}

void LevelObject::Dull() {
    const auto groups = Props ? Props->GetAllInChildren<OriganGroup>() : std::vector<OriganGroup*>{};
    // Without Props or groups the list is empty and the draw is skipped, so the level stays as it
    // is.
    if (!groups.empty()) groups[Random::Range(0, int(groups.size()))]->Owner().SetActive(false);
}
