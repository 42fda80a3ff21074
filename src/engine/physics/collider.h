#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

/// A rectangle with rounded corners in an object's space: the form that every collider takes.
struct Outline {
    Vec2 center, size;
    float cornerRadius = 0;

    bool operator==(const Outline&) const = default;
};

/// A shape that follows its object's world matrix, stretch and shear included, as a picture does. A solid one stops
/// dynamic bodies and reports contacts, provided that one of the two is on the `Default` layer; a trigger only
/// reports overlaps, on every layer.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual Outline LocalOutline() const = 0;
    /// The smallest upright rectangle around the shape.
    Rect WorldBounds() const;

    Vec2 offset;
    bool isTrigger = false;
    /// Two colliders rub with the geometric mean of theirs.
    float friction = 0.4f;

private:
    friend class World;

    static inline std::uint64_t made = 0;
    const std::uint64_t serial = ++made;
};

class BoxCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Outline LocalOutline() const override { return {offset, size}; }

    Vec2 size{1};
};

class CircleCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Outline LocalOutline() const override { return {offset, Vec2{2 * radius}, radius}; }

    float radius = 0.5f;
};

/// Round at both ends of its longer side.
class CapsuleCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Outline LocalOutline() const override { return {offset, size, std::min(size.x, size.y) / 2}; }

    Vec2 size{0.5f, 1};
};

/// A touch between two solid colliders, as one of them learns of it.
struct Contact {
    Collider& other;
    /// The first point of the touch, in the world. At its end, the last one known.
    Vec2 point;
};
