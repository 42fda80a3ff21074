/*
 * Keeps a list of the walls underfoot, by name, as 3D contacts begin and end.
 */
#include "gameplay/minor_entities.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace {

const ComponentType<FootEntity> kFootType{"FootEntity"};
const ComponentType<Bodyentity> kBodyType{"Bodyentity"};
const ComponentType<Fire> kFireType{"Fire"};

}  // namespace

void FootEntity::OnContact3DBegin(const Contact3D& contact) {
    const bool isWall = contact.otherName.find("wall") != std::string::npos;
    // A contact point below the object's position counts as ground; walls touched at the side or
    // above do not.
    if (isWall && Owner().Position().y > contact.point.y) colls.push_back(contact.otherName);
}

void FootEntity::OnContact3DEnd(const Contact3D& contact) {
    const auto found = std::ranges::find(colls, contact.otherName);
    // Removes a single entry, so of two walls with the same name one remains.
    if (found != colls.end()) colls.erase(found);
}
