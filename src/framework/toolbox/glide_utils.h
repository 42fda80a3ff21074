#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

/// Ready-made entrances, exits and slides for the elements of a screen. Places are local; each call returns at
/// once, and its tweens run alongside any earlier ones.
class GlideUtils : public Component {
public:
    /// As a time, stands for the usual 0.4 seconds.
    static constexpr float kUsualTime = -1;

    /// Hops in from the right while it grows.
    static void DoEnterAnim(SceneObject& obj);
    /// Hops out to the left, then is hidden and put back. `canClickBtn` is away meanwhile.
    static void DoHideAnim(SceneObject& obj, SceneObject* canClickBtn = nullptr);

    static void DoEnterSaleAnim(SceneObject& go, float time = kUsualTime);
    static void DoHideSaleAnim(SceneObject& go, float time);
    /// Scales to `offset`. It takes the usual time, whatever `duration` says.
    static void DoEnlargeSaleAnim(SceneObject& go, float offset, float duration = kUsualTime);

    /// Slides in from above.
    static void DoDownToUpAnim(SceneObject& go);
    /// Slides in from below.
    static void DoUpToDownAnim(SceneObject& go);
    static void DoDownToUpAnim(SceneObject& go, float endy);
    static void DoToUpAnim(SceneObject& go, float endy, float time, float starty);
    /// Puts it below the screen at once.
    static void DoDownHideAnim(SceneObject& go);
    static void DoLeftToRightAnim(SceneObject& go);
    static void DoRightToLeftAnim(SceneObject& go);
    static void DoLeftUPtoPosAnim(SceneObject& go, Vec2 pos, float timer = kUsualTime);
    /// Slides sideways to x = `pos`.
    static void DoMovePosAnim(SceneObject& go, float pos);

    /// Turns to `pos` degrees about z.
    static void DoRotateAnim(SceneObject& go, float pos);
    static void DoRotateYAnim(SceneObject& go, float angle, float timer = kUsualTime);
    /// Reverses every tween that is running on it.
    static void DoFanzhuanAnim(SceneObject& go);
};
