#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class AssetValue;

/// Fits a prefab to the rectangle that a map draws for it, once, when it wakes. What the prefab says of a part's
/// position and size is what remains at a footprint of nothing.
class Footprint : public Component {
public:
    struct Part {
        std::string path;
        /// The shares of the footprint by which the part moves.
        Vec2 anchor;
        /// The shares by which its sprite and box collider grow, along its own axes; an armature grows by its scale.
        Vec2 span;
    };

    void Describe(Fields& fields) override;
    void OnWake() override;

    Vec2 size{1};
    std::vector<Part> parts;
};

void ReadValue(const AssetValue& from, Footprint::Part& to);
