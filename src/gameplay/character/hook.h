#pragma once

#include <string>

#include "gameplay/character/aiming.h"

class Collider;
class DottedLine;
class EntityBase;
class PlayerEntity;

/// The grappling hook and its rope. While the button is held it flies to what the aim line hits and pulls the
/// character there; let go, it flies back and hides.
class Hook : public Component {
public:
    void Shoot();
    /// Lets go.
    void Regress();
    /// Hides the hook and the rope.
    void Close();

    Ref<PlayerEntity> own;
    Ref<DottedLine> dotted;
    /// The pictures of the rope and of the hook.
    std::string imgRes;
    std::string hookImg;
    /// Where this shot goes, and what it was aimed at.
    Vec3 targetPos;
    Ref<SceneObject> bitten;
    /// The hook is out, and has reached its point in this shot.
    bool isEmission = false;
    bool isArrive = false;

    // A mechanism takes the hook over through these, until it is let go.
    /// False stops the character instead of pulling it.
    bool isMove = true;
    /// A lever's tip that the hook stays on.
    Ref<SceneObject> Follow;
    /// A key that the hook brings to the character.
    Ref<SceneObject> Draggable;

private:
    static constexpr float spacing = 0.4f;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Sight();
    void UpdateLine();
    void Hold();
    void MoveTo(Vec3 target, float unitsPerSecond);

    bool isFirstFrame = true;  // Of a pull.
    Ref<Collider> gouzi;       // On only while the hook is out.
    Ref<EntityBase> soot;
    Ref<SceneObject> linePar, group, line;
    PieceRow points{spacing};
};

/// Marks a rope.
class Solidline : public Component {
public:
    void UpdateStart() {}

    Ref<PlayerEntity> own;
};
