/*
 * Runs a clock over the keyed tracks and writes their values at that time to the targets. Enabling
 * rewinds the clock and poses at once, and each frame then advances it until the last key of the
 * longest track, or round again when looping.
 */
#include "engine/ui/animator.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"

namespace {

const ComponentType<Animator> kType{"Animator"};

template <class T>
float End(const Track<T>& track) {
    return track.keys.empty() ? 0 : track.keys.back().time;
}

}  // namespace

void ReadValue(const AssetValue& from, Animator::Tracks& to) {
    from.AllowOnly({"target", "move", "turn", "scale", "opacity"});
    to = {from.Get<std::string>("target", "."), from.Get("move", to.move), from.Get("turn", to.turn),
          from.Get("scale", to.scale), from.Get("opacity", to.opacity)};
}

void Animator::Describe(Fields& fields) {
    fields("tracks", tracks)("loop", loop);
}

void Animator::OnEnable() {
    time = 0;
    Pose();
}

void Animator::OnFrame() {
    const float duration = Duration();
    // Also keeps a duration of 0 away from the fmod below, which would yield NaN. Without looping,
    // the frame that passes the end still poses once, so the last keys are reached before the
    // animator rests.
    if (time >= duration) return;
    time += Time::Delta();
    if (loop) time = std::fmod(time, duration);
    Pose();
}

float Animator::Duration() const {
    float duration = 0;
    for (const Tracks& one : tracks) {
        duration = std::max({duration, End(one.move), End(one.turn), End(one.scale), End(one.opacity)});
    }
    return duration;
}

void Animator::Pose() {
    for (Tracks& one : tracks) {
        // Looked up by name at each pose, so a target that is renamed or moved out of the path
        // while this plays makes the next pose throw.
        SceneObject* target = Owner().FindPath(one.target);
        if (!target) throw std::logic_error(Owner().name + " animates " + one.target + ", which it does not have");
        const Vec2 move = one.move.At(time);
        // Adds only the difference from the last pose, so that shifts made by other code remain.
        // If `moved.x` is 5 and the track now says 8, x grows by 3. Rewinding takes the old offset
        // back in the same way.
        target->SetLocalPosition(target->LocalPosition() + Vec3{move - std::exchange(one.moved, move), 0});
        if (!one.turn.keys.empty()) target->SetLocalEulerAngles({0, 0, one.turn.At(time)});
        if (!one.scale.keys.empty()) target->SetLocalScale({Vec2{one.scale.At(time)}, 1});
        if (!one.opacity.keys.empty()) target->GetOrAdd<UiGroup>().opacity = one.opacity.At(time);
    }
}
