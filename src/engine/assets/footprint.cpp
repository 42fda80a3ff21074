/*
 * Moves and grows the parts of a prefab by shares of a footprint's size. Describe and ReadValue
 * take the size and parts from the asset, and OnWake applies them to the objects that the paths
 * lead to.
 */
#include "engine/assets/footprint.h"

#include <utility>

#include "engine/anim/armature.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Footprint> kType{"Footprint"};

}  // namespace

void ReadValue(const AssetValue& from, Footprint::Part& to) {
    from.AllowOnly({"path", "anchor", "span"});
    to = {from.Get<std::string>("path", "."), from.Get("anchor", Vec2{}), from.Get("span", Vec2{})};
}

void Footprint::Describe(Fields& fields) {
    fields("size", size)("parts", parts);
}

void Footprint::OnWake() {
    // Used up, so that a copy is not fitted a second time.
    for (const Part& part : std::exchange(parts, {})) {
        SceneObject* object = Owner().FindPath(part.path);
        if (!object) throw AssetError(Owner().name + " lacks the child " + part.path);
        const bool whole = object == &Owner();
        const Vec3 shift{part.anchor * size, 0};
        // A child's position is in the owner's axes already, but the owner's own is in its
        // parent's, so there the shift must be turned first.
        object->SetLocalPosition(object->LocalPosition() + (whole ? object->LocalRotation() * shift : shift));
        // With the vector on the left the rotation is undone: for a child turned by 90 degrees, a
        // size of (4, 2) is (2, 4) along its own axes.
        const Vec2 alongOwnAxes = whole ? size : Vec2(glm::abs(Vec3{size, 0} * object->LocalRotation()));
        const Vec2 growth = part.span * alongOwnAxes;
        if (auto* sprite = object->Get<SpriteRenderer>()) sprite->size += growth;
        if (auto* box = object->Get<BoxCollider>()) box->size += growth;
        if (object->Get<Armature>()) object->SetLocalScale(object->LocalScale() + Vec3{growth, 0});
    }
}
