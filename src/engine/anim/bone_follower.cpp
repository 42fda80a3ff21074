#include "engine/anim/armature.h"
#include "engine/scene/fields.h"

namespace {

/// Keeps its object on a joint of the armature above it.
class BoneFollower : public Component {
    void Describe(Fields& fields) override { fields("bone", bone); }

    void OnLateFrame() override {
        if (!armature) armature = Owner().GetInParent<Armature>();
        if (const auto joint = armature->JointPosition(bone)) Owner().SetPosition({*joint, 0});
    }

    std::string bone;
    Ref<Armature> armature;
};

const ComponentType<BoneFollower> kType{"BoneFollower"};

}  // namespace
