/*
 * Gives a list item its numbers and places its asset under the parent.
 */
#include "framework/ui/base_ui_item.h"

#include "engine/assets/prefab.h"
#include "engine/scene/fields.h"
#include "framework/utils/obj_utils.h"

namespace {

const ComponentType<VideoController> kType{"VideoController"};

}  // namespace

void BaseUiItem::SetData(int id, SceneObject* parent, int index, std::string_view name) {
    ID = id;
    Index = index;
    // With an empty name, an `Entity` set earlier is kept and only moved to the new parent.
    if (!name.empty()) Entity = Instantiate("UI/Item/" + std::string(name));
    if (!parent || !Entity) return;
    Entity->SetParent(parent);
    Entity->SetLocalPosition({});
    Entity->SetLocalScale(Vec3{1});
}

void BaseUiItem::Destory() {
    ObjUtils::Destory(Entity);
}
