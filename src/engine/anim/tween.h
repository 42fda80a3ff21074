#pragma once

#include <functional>

#include "engine/anim/ease.h"
#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Renderer;
class SceneObject;

/// A change over scaled time, from the value at its start. It runs whether its object is active or not, alongside
/// any other tween, and ends silently when the object is destroyed. Set it up at once; do not keep it:
///
///     Tween::Scale(card, Vec3{1}, 0.3f).SetEase(Ease::outBack).OnComplete(reveal);
class Tween {
public:
    /// `apply` gets the eased progress, ending with exactly 1.
    using Apply = std::function<void(SceneObject&, float progress)>;
    static Tween& Run(SceneObject& object, float seconds, Apply apply);

    /// Leaves the other axes alone: 0 is x, 1 is y.
    static Tween& LocalMoveAxis(SceneObject& object, int axis, float to, float seconds);
    static Tween& Scale(SceneObject& object, Vec3 to, float seconds);
    /// Each angle goes the shorter way round.
    static Tween& LocalRotate(SceneObject& object, Vec3 toDegrees, float seconds);
    /// Goes straight to `to` in `jumps` arcs of the given height. `snapping` keeps to whole units.
    static Tween& Jump(SceneObject& object, Vec3 to, float height, int jumps, float seconds, bool snapping = false);
    static Tween& LocalJump(SceneObject& object, Vec3 to, float height, int jumps, float seconds,
                            bool snapping = false);
    static Tween& Fade(Renderer& renderer, float alpha, float seconds);

    /// Reverses every tween of the object. One that gets back to its start ends without completing.
    static void Flip(const SceneObject& object);

    /// For the loop.
    static void StepAll();

    Tween& SetEase(Ease newEase);
    Tween& OnComplete(Callback action);

private:
    void Step();

    Ref<SceneObject> object;
    Apply apply;
    Callback completion;
    Ease ease = Ease::outQuad;
    double seconds = 0;
    double elapsed = 0;
    bool backwards = false;
    bool ended = false;
};
