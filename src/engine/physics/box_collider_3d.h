#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

class BoxCollider3D;

struct Contact3D {
    /// Empty at the end of a contact with a collider that has been destroyed; its name is still known then.
    Ref<BoxCollider3D> other;
    std::string otherName;
    /// The middle of what the two boxes share, or last shared.
    Vec3 point;
};

/// A component that hears of the contacts of the `BoxCollider3D` on its object, at each physics step.
class Contact3DHandler {
public:
    virtual void OnContact3DBegin(const Contact3D&) {}
    virtual void OnContact3DStay(const Contact3D&) {}
    virtual void OnContact3DEnd(const Contact3D&) {}

protected:
    ~Contact3DHandler() = default;
};

/// A box in space that notices other such boxes. It pushes nothing and has no dealings with the 2D world.
class BoxCollider3D : public Component {
public:
    void Describe(Fields& fields) override;
    void OnPhysicsStep() override;
    void OnDisable() override { contacts.clear(); }

    /// What touches: the smallest box along the world's axes around this one.
    Bounds WorldBounds() const;

    /// In the object's own space.
    Vec3 center;
    Vec3 size{1};

private:
    std::vector<Contact3D> FindContacts() const;
    void Tell(void (Contact3DHandler::*callback)(const Contact3D&), const Contact3D& contact) const;

    std::vector<Contact3D> contacts;
};
