#pragma once

#include <string>
#include <vector>

#include "engine/anim/track.h"
#include "engine/scene/component.h"

/// Plays keyed changes on its object and those below it, from the start each time it is enabled:
///
///     "Animator": {"loop": true, "tracks": [{"target": "img_arrow", "move": [[0, 0, 0], [0.4, 0, 12], [0.8, 0, 0]]}]}
///
/// `move` is added to the position (y up), `turn` is the z rotation, `scale` one factor for x and y, `opacity` that
/// of a `UiGroup`. The target defaults to the object itself. Disabled, it leaves things as they are.
class Animator : public Component {
public:
    struct Tracks {
        std::string target;
        Track<Vec2> move;
        Track<float> turn;
        Track<float> scale;
        Track<float> opacity;
        /// How much of `move` is in the target's position now.
        Vec2 moved;
    };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnFrame() override;

private:
    float Duration() const;
    void Pose();

    std::vector<Tracks> tracks;
    bool loop = false;
    float time = 0;
};

void ReadValue(const AssetValue& from, Animator::Tracks& to);
