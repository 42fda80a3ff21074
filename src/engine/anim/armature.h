#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct ArmatureData;

/// Shows and plays a skeletal animation. A frame only moves its clock; the pose is worked out when it is drawn.
class Armature : public Renderer {
public:
    static constexpr int kOwnCount = -1;
    static constexpr int kForever = 0;

    void Describe(Fields& fields) override;
    void OnWake() override;
    void OnLateFrame() override;
    void Draw(Painter& painter) const override;
    Rect LocalArea() const override;

    /// Starts an animation `time` seconds in. An unknown name is logged and changes nothing.
    void Play(std::string_view name, int count = kOwnCount, float time = 0);
    /// Holds the present pose, without completing.
    void Stop();
    /// Stops that animation if it is the one playing, and goes back to the rest pose.
    void Stop(std::string_view name);

    bool IsPlaying() const { return state == State::playing; }
    /// The last animation has been played as often as was asked.
    bool IsCompleted() const { return state == State::completed; }
    /// Empty before the first play.
    const std::string& LastAnimationName() const { return lastName; }
    /// Seconds into the present pass.
    float AnimationTime() const;

    /// Where a bone's joint is now, in the world. None for an unknown bone.
    std::optional<Vec2> JointPosition(std::string_view bone) const;

    std::vector<std::string> AnimationNames() const;
    bool HasAnimation(std::string_view name) const;

    std::shared_ptr<ArmatureData> data;
    /// What it plays when it wakes, with the animation's own count.
    std::string play;
    /// Negative plays backwards: from the end, when the animation has only just been started.
    float speed = 1;
    bool flipX = false;
    bool flipY = false;

private:
    enum class State { stopped, playing, completed };

    Affine Flip() const { return Affine::Scaling({flipX ? -1 : 1, flipY ? -1 : 1}); }

    std::string lastName;
    State state = State::stopped;
    bool atRest = true;
    int passes = kForever;
    double duration = 1;
    double elapsed = 0;  // Over all passes.
};
