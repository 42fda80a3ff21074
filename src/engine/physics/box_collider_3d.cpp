/*
 * Reports overlaps between boxes to the handlers on the collider's own object; it pushes nothing
 * apart. Each physics step searches afresh and compares the result with the contacts kept from the
 * step before. Ends are told first, then begins and stays.
 */
#include "engine/physics/box_collider_3d.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace {

const ComponentType<BoxCollider3D> kType{"BoxCollider3D"};

bool Among(const std::vector<Contact3D>& contacts, const Contact3D& contact) {
    // Matched by collider alone, because the contact point may shift from step to step.
    return std::ranges::find(contacts, contact.other, &Contact3D::other) != contacts.end();
}

}  // namespace

void BoxCollider3D::Describe(Fields& fields) {
    fields("center", center)("size", size);
}

void BoxCollider3D::OnPhysicsStep() {
    if (!Owner().Get<Contact3DHandler>()) return;
    const std::vector<Contact3D> now = FindContacts();
    const std::vector<Contact3D> before = std::exchange(contacts, now);
    // With A and B before and B and C now, A ends, B stays and C begins.
    for (const Contact3D& contact : before) {
        if (!Among(now, contact)) Tell(&Contact3DHandler::OnContact3DEnd, contact);
    }
    for (const Contact3D& contact : now) {
        Tell(Among(before, contact) ? &Contact3DHandler::OnContact3DStay : &Contact3DHandler::OnContact3DBegin,
             contact);
    }
}

Bounds BoxCollider3D::WorldBounds() const {
    Vec3 min = Owner().TransformPoint(center);
    Vec3 max = min;
    // Once the object is turned, any corner may be the outermost, so they are all transformed. A
    // cube of edge 1 turned by 45 degrees about one axis gets a box about 1.41 wide.
    for (const Vec3& corner : Bounds{center, size}.Corners()) {
        const Vec3 world = Owner().TransformPoint(corner);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return Bounds::Between(min, max);
}

std::vector<Contact3D> BoxCollider3D::FindContacts() const {
    const Bounds own = WorldBounds();
    std::vector<Contact3D> found;
    for (BoxCollider3D* other : Scene::AllRunning<BoxCollider3D>()) {
        if (&other->Owner() == &Owner()) continue;
        const Bounds theirs = other->WorldBounds();
        const Vec3 min = glm::max(own.Min(), theirs.Min());
        const Vec3 max = glm::min(own.Max(), theirs.Max());
        // Ranges 0 to 2 and 1 to 3 share 1 to 2, with the point at 1.5. For 0 to 1 and 2 to 3,
        // `min` is 2 and `max` is 1, so there is no contact. Boxes that just touch count.
        if (glm::all(glm::lessThanEqual(min, max))) found.push_back({other, other->Owner().name, (min + max) * 0.5f});
    }
    return found;
}

void BoxCollider3D::Tell(void (Contact3DHandler::*callback)(const Contact3D&), const Contact3D& contact) const {
    // Goes by index and asks for the size each time, so a callback that adds a component leaves no
    // stale iterator.
    for (std::size_t i = 0; i < Owner().Components().size(); ++i) {
        Component& component = *Owner().Components()[i];
        auto* handler = dynamic_cast<Contact3DHandler*>(&component);
        if (handler && component.Running()) Guarded([&] { (handler->*callback)(contact); });
    }
}
