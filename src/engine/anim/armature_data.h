#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/track.h"
#include "engine/render/sprite.h"

/// Bones, the pictures that hang on them, and their animations (docs/content.md). Coordinates are the sheet's.
struct ArmatureData {
    static constexpr std::string_view kExtensions[] = {".json"};
    static std::shared_ptr<ArmatureData> Read(const ResourceFile& file);

    struct Bone {
        std::string name;
        int parent;  ///< Always an earlier bone, or -1.
        Vec2 joint;
    };
    struct Slot {
        std::string name;
        int bone;
        std::string part;
        float alpha;
    };
    struct BoneTracks {
        Track<Vec2> move;
        Track<float> turn;
        Track<Vec2> scale;
    };
    struct SlotTracks {
        Track<std::string> part;
        Track<float> alpha;
    };
    struct Animation {
        std::string name;
        float duration;
        int plays;
        std::vector<BoneTracks> bones;  ///< One for each bone.
        std::vector<SlotTracks> slots;  ///< One for each slot.
    };

    /// Null when there is none of that name.
    const Animation* Find(std::string_view name) const;

    std::shared_ptr<SpriteSheet> sheet;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;
};
