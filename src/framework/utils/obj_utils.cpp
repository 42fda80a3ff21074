/*
 * Finds scene objects by name or path, depth first, and builds their paths recursively; a required
 * search that fails puts such a path into its exception.
 */
#include "framework/utils/obj_utils.h"

#include <stdexcept>

SceneObject* ObjUtils::FindChild(SceneObject& parent, std::string_view name) {
    SceneObject* found = parent.FindPath(name);
    // Child 0's whole subtree is searched before child 1, so a deep match there wins over a
    // shallower one below child 1.
    for (int i = 0; !found && i < parent.ChildCount(); ++i) found = FindChild(parent.Child(i), name);
    return found;
}

ObjUtils::RequiredChild ObjUtils::RequireChild(SceneObject& parent, std::string_view names) {
    const std::size_t blank = names.find(' ');
    // With no blank left, npos makes this the whole rest.
    const std::string_view name = names.substr(0, blank);
    SceneObject* child = FindChild(parent, name);
    if (!child) throw std::logic_error(GetPath(parent) + " has no " + std::string(name));
    return blank == std::string_view::npos ? RequiredChild{*child} : RequireChild(*child, names.substr(blank + 1));
}

std::string ObjUtils::GetPath(const SceneObject& object, const SceneObject* root) {
    const SceneObject* parent = object.Parent();
    return parent && parent != root ? GetPath(*parent, root) + "/" + object.name : object.name;
}

void ObjUtils::Destory(const Ref<SceneObject>& object) {
    if (object) object->Destroy();
}

void ObjUtils::CleanScripts(SceneObject& object) {
    object.Walk(true, [](SceneObject&) {});
}
