/*
 * Changes positions, scales, angles and colours over time through one shared list of tweens. Each
 * factory captures the starting value at the call and hands Run a function that sets the value for
 * a given progress. StepAll advances the tweens, lets each apply its progress, then drops those
 * that have ended, so a returned reference is for chained set-up at once and not for keeping.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr double kTimeSlack = 1e-5;

std::deque<Tween> tweens;  // A completion may start more; a deque leaves the running one in place.

Vec3 Between(Vec3 from, Vec3 to, float progress) {
    // At 1 the sum could miss `to` by a rounding error, so the end value is returned as it is.
    return progress == 1 ? to : from + (to - from) * progress;
}

Vec3 OnArcs(Vec3 from, Vec3 to, float height, int jumps, bool snapping, float progress) {
    const float inArc = glm::fract(progress * float(std::max(jumps, 1)));
    // A parabola that is 0 at both ends of an arc and `height` in its middle: with 2 jumps,
    // progress 0.25 gives inArc 0.5 and a factor of 4 * 0.5 * 0.5 = 1.
    const Vec3 point = Between(from, to, progress) + Vec3{0, 4 * height * inArc * (1 - inArc), 0};
    return snapping ? glm::round(point) : point;
}

}  // namespace

Tween& Tween::Run(SceneObject& object, float seconds, Apply apply) {
    Tween& tween = tweens.emplace_back();
    tween.object = object;
    tween.seconds = seconds;
    tween.apply = std::move(apply);
    return tween;
}

Tween& Tween::LocalMoveAxis(SceneObject& object, int axis, float to, float seconds) {
    return Run(object, seconds, [from = object.LocalPosition()[axis], axis, to](SceneObject& moved, float progress) {
        // Read afresh at each step, so that other tweens can move the other axes meanwhile.
        Vec3 position = moved.LocalPosition();
        position[axis] = std::lerp(from, to, progress);
        moved.SetLocalPosition(position);
    });
}

Tween& Tween::Scale(SceneObject& object, Vec3 to, float seconds) {
    return Run(object, seconds, [from = object.LocalScale(), to](SceneObject& scaled, float progress) {
        scaled.SetLocalScale(Between(from, to, progress));
    });
}

Tween& Tween::LocalRotate(SceneObject& object, Vec3 toDegrees, float seconds) {
    const Vec3 from = object.LocalEulerAngles();
    // Wraps the difference into -180 up to 180: from 350 to 10 it is -340, plus 180 is -160, the
    // mod makes that 200, and the turn is 20.
    const Vec3 turn = glm::mod(toDegrees - from + 180.0f, 360.0f) - 180.0f;
    return Run(object, seconds, [from, turn](SceneObject& turned, float progress) {
        turned.SetLocalEulerAngles(from + turn * progress);
    });
}

Tween& Tween::Jump(SceneObject& object, Vec3 to, float height, int jumps, float seconds, bool snapping) {
    const auto apply = [=, from = object.Position()](SceneObject& moved, float progress) {
        moved.SetPosition(OnArcs(from, to, height, jumps, snapping, progress));
    };
    // The arcs already shape the motion, so progress runs evenly unless the caller chains another
    // ease.
    return Run(object, seconds, apply).SetEase(Ease::linear);
}

Tween& Tween::LocalJump(SceneObject& object, Vec3 to, float height, int jumps, float seconds, bool snapping) {
    const auto apply = [=, from = object.LocalPosition()](SceneObject& moved, float progress) {
        moved.SetLocalPosition(OnArcs(from, to, height, jumps, snapping, progress));
    };
    return Run(object, seconds, apply).SetEase(Ease::linear);
}

Tween& Tween::Fade(Renderer& renderer, float alpha, float seconds) {
    return Run(renderer.Owner(), seconds,
               [faded = Ref(renderer), from = renderer.color.a, alpha](SceneObject&, float progress) {
                   if (faded) faded->color.a = std::lerp(from, alpha, progress);
               });
}

void Tween::Flip(const SceneObject& object) {
    for (Tween& tween : tweens) tween.backwards ^= tween.object == &object;
}

void Tween::StepAll() {
    // The count is taken first, so a tween started by a completion waits for the next call.
    // Erasing comes after the loop, as it would shift the indices.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) Guarded([i] { tweens[i].Step(); });
    std::erase_if(tweens, [](const Tween& tween) { return tween.ended; });
}

Tween& Tween::SetEase(Ease newEase) {
    ease = newEase;
    return *this;
}

Tween& Tween::OnComplete(Callback action) {
    completion = std::move(action);
    return *this;
}

void Tween::Step() {
    elapsed += backwards ? -Time::Delta() : Time::Delta();
    ended = !object || (backwards ? elapsed <= kTimeSlack : elapsed >= seconds - kTimeSlack);
    if (!object) return;
    // An ended tween gets exactly 1, or 0 when backwards, which also keeps a tween of 0 seconds
    // from reaching the division.
    apply(*object, ended ? float(!backwards) : Eased(ease, float(elapsed / seconds)));
    if (ended && !backwards && completion) completion();
}
