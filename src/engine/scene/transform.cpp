/*
 * Keeps local values as the source and derives the world matrix and rotation only when somebody
 * reads them. Local setters mark the cache stale, world setters convert into the parent's space
 * first, and Refreshed() does the rebuilding.
 */
#include "engine/scene/transform.h"

Vec3 DivideOrZero(Vec3 a, Vec3 b) {
    return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z};
}

// Projects the matrix columns onto the unscaled world axes, so signs survive: without a parent, a
// local x scale of -2 reads -2, where a column's length would give 2.
Vec3 Transform::WorldScale() const {
    const glm::mat3 axes = glm::mat3_cast(Rotation());
    const glm::mat3 scaled(WorldMatrix());
    return {glm::dot(axes[0], scaled[0]), glm::dot(axes[1], scaled[1]), glm::dot(axes[2], scaled[2])};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(parentTransform ? glm::conjugate(parentTransform->Rotation()) * rotation : rotation);
}

void Transform::Rotate(Vec3 worldAxis, float degrees) {
    SetRotation(glm::normalize(glm::angleAxis(glm::radians(degrees), Normalized(worldAxis)) * Rotation()));
}

// Goes down level by level from the topmost parent instead of inverting the matrix, which has no
// inverse once a scale is 0.
Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    if (parentTransform) point = parentTransform->InverseTransformPoint(point);
    return DivideOrZero(glm::conjugate(localRotation) * (point - localPosition), localScale);
}

void Transform::SetParentTransform(const Transform* newParent) {
    parentTransform = newParent;
    // Two parents can have equal version numbers, so the version test in Refreshed() alone could
    // miss the switch.
    world.stale = true;
}

const Transform::World& Transform::Refreshed() const {
    const World* above = parentTransform ? &parentTransform->Refreshed() : nullptr;
    // The parents are refreshed first, because children are not told of a move above them. They
    // notice it here: a parent now at version 3 against a remembered 2 forces a rebuild, which
    // raises this version for the next level down.
    if (!world.stale && (!above || above->version == world.parentVersion)) return world;

    const glm::mat3 axes = glm::mat3_cast(localRotation);
    const Mat4 local{Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0), Vec4(axes[2] * localScale.z, 0),
                     Vec4(localPosition, 1)};
    world.matrix = above ? above->matrix * local : local;
    world.rotation = above ? above->rotation * localRotation : localRotation;
    world.parentVersion = above ? above->version : 0;
    world.stale = false;
    ++world.version;
    return world;
}
