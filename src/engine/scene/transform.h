#pragma once

#include <cstdint>

#include "engine/core/math.h"

/// A place, rotation and scale relative to a parent. Operations without "Local" work in world space.
/// A scale of 0 on any axis is ordinary: going from world to local space gives 0 on that axis.
class Transform {
public:
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalPosition(Vec3 position) { Assign(localPosition, position); }
    void SetLocalRotation(Quat rotation) { Assign(localRotation, rotation); }
    void SetLocalScale(Vec3 scale) { Assign(localScale, scale); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const { return Refreshed().rotation; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The scale along the object's own axes. It cannot show the shear of a slanted child in a stretched parent.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void Rotate(Vec3 worldAxis, float degrees);

    const Mat4& WorldMatrix() const { return Refreshed().matrix; }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Turned but not scaled.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    /// Differs from its last reading when this transform or one above it has been changed since.
    std::uint64_t WorldVersion() const { return Refreshed().version; }

protected:
    Transform() = default;
    ~Transform() = default;
    void SetParentTransform(const Transform* newParent);

private:
    struct World {
        Mat4 matrix{1};
        Quat rotation{1, 0, 0, 0};
        std::uint64_t version = 0;
        std::uint64_t parentVersion = 0;
        bool stale = true;
    };

    const World& Refreshed() const;

    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        world.stale = true;
    }

    const Transform* parentTransform = nullptr;
    Vec3 localPosition;
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable World world;
};

/// `a / b` on each axis, and 0 where `b` is 0.
Vec3 DivideOrZero(Vec3 a, Vec3 b);
