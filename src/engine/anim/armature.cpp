/*
 * Plays skeletal animations by keeping a clock and deriving everything else from it on demand.
 * Play sets the clock and the number of passes, and OnLateFrame advances it until the passes are
 * used up. Draw and JointPosition both turn the clock into a time within one pass, build the bone
 * transforms from it and map them from sheet to world coordinates, so drawn parts and queried
 * joints agree. At rest no animation is passed on, and the slots' own parts and alphas apply.
 */
#include "engine/anim/armature.h"

#include <fmt/format.h>

#include "engine/anim/armature_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Armature> kType{"Armature"};

/// Keeps rounding from costing an animation one more frame.
constexpr double kTimeSlack = 1e-5;
/// Animated parts leave their sheet; this many times its size is taken to hold them.
constexpr float kReach = 2;

/// The pivot as the sheet counts: y down.
Vec2 SheetPivot(const Sprite& sheet) {
    return {sheet.pivot.x, sheet.Extent().y - sheet.pivot.y};
}

// Turns units with y up into sheet pixels with y down; the rightmost factor acts first. With 100
// pixels per unit and a sheet pivot of (50, 50), the point (0.1, 0.2) goes to (10, -20) and then
// to (60, 30). FromSheet is the exact inverse, so the two must change together.
Affine ToSheet(const Sprite& sheet) {
    return Affine::Translation(SheetPivot(sheet)) * Affine::Scaling(Vec2{1, -1} * sheet.pixelsPerUnit);
}

Affine FromSheet(const Sprite& sheet) {
    return Affine::Scaling(Vec2{1, -1} / sheet.pixelsPerUnit) * Affine::Translation(-SheetPivot(sheet));
}

/// For each bone, where the sheet goes when it follows that bone.
std::vector<Affine> Pose(const ArmatureData& data, const ArmatureData::Animation* animation, float time) {
    // Without an animation the loop is skipped and the entries keep their default value, which the
    // rest pose relies on being the identity.
    std::vector<Affine> pose(data.bones.size());
    for (std::size_t i = 0; animation && i < pose.size(); ++i) {
        const ArmatureData::Bone& bone = data.bones[i];
        const ArmatureData::BoneTracks& tracks = animation->bones[i];
        // Read from right to left: the joint goes to the origin, the bone is scaled and turned
        // there, then put back and moved. Scale needs its own rest value of 1, as the default of 0
        // would collapse a bone without scale keys.
        const Affine own = Affine::Translation(bone.joint + tracks.move.At(time)) *
                           Affine::Rotation(tracks.turn.At(time)) * Affine::Scaling(tracks.scale.At(time, {1, 1})) *
                           Affine::Translation(-bone.joint);
        // Parents stand earlier in the list, so the parent's transform is already complete here.
        pose[i] = bone.parent < 0 ? own : pose[bone.parent] * own;
    }
    return pose;
}

}  // namespace

void Armature::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("data", data)("play", play)("speed", speed)("flipX", flipX)("flipY", flipY);
}

void Armature::OnWake() {
    // A Play call made before waking has set lastName and takes precedence over the configured
    // animation.
    if (!play.empty() && lastName.empty()) Play(play);
}

void Armature::OnLateFrame() {
    const double step = Time::Delta() * speed;
    if (state != State::playing || step == 0) return;
    const double total = duration * passes;
    // Backward play begins at the end of the last pass. For endless play the total is 0, so the
    // clock runs below zero and AnimationTime wraps it.
    if (step < 0 && elapsed == 0) elapsed = total;
    elapsed += step;
    if (passes != kForever && (step > 0 ? elapsed >= total - kTimeSlack : elapsed <= kTimeSlack)) {
        // Pins the clock to the exact end, so the final pose does not depend on the last frame's
        // length.
        elapsed = step > 0 ? total : 0;
        state = State::completed;
    }
}

void Armature::Draw(Painter& painter) const {
    if (!data) return;
    const ArmatureData::Animation* animation = atRest ? nullptr : data->Find(lastName);
    const float time = AnimationTime();
    const std::vector<Affine> pose = Pose(*data, animation, time);

    const Sprite& whole = *data->sheet->Whole();
    const Affine toSheet = ToSheet(whole);
    const Affine sheetToWorld = ToWorld() * Flip() * FromSheet(whole);

    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const ArmatureData::Slot& slot = data->slots[i];
        const float alpha = animation ? animation->slots[i].alpha.At(time, slot.alpha) : slot.alpha;
        // Invisible slots are dropped before Bind, so they ask for no texture.
        if (alpha <= 0) continue;
        const auto part = data->sheet->Part(animation ? animation->slots[i].part.At(time, slot.part) : slot.part);
        // Rasterised for the rest pose, so that squash and stretch never ask for new pixels.
        if (!part || !painter.Bind(part->texture.get(), ToWorld(), Vec2{1 / whole.pixelsPerUnit})) continue;
        const Affine placed = slot.bone < 0 ? toSheet : pose[slot.bone] * toSheet;
        painter.Quad(sheetToWorld * placed, part->Area(), Painter::kWholeTexture, Tint().Faded(alpha));
    }
}

Rect Armature::LocalArea() const {
    if (!data) return {};
    // Flipping comes before enlarging, because with an off-centre pivot the mirrored sheet covers
    // a different area.
    const Rect sheet = Flip()(data->sheet->Whole()->Area());
    return Rect::Around(sheet.Center(), sheet.Size() * kReach);
}

void Armature::Play(std::string_view name, int count, float time) {
    // Looked up before any field changes, so a wrong name leaves the current animation running.
    const ArmatureData::Animation* animation = data ? data->Find(name) : nullptr;
    if (!animation) return Log::Warning(fmt::format("{} has no animation \"{}\"", Owner().name, name));
    lastName = name;
    state = State::playing;
    atRest = false;
    passes = count < 0 ? animation->plays : count;
    duration = animation->duration;
    elapsed = time;
}

void Armature::Stop() {
    // A completed animation stays completed.
    if (state == State::playing) state = State::stopped;
}

void Armature::Stop(std::string_view name) {
    if (name != lastName) return;
    Stop();
    // Applies even if that animation has already completed or been stopped, so its last pose gives
    // way to the rest pose.
    atRest = true;
}

float Armature::AnimationTime() const {
    // With a duration of 2 and 3 passes, the end at 6 must give 2, where wrapping would give 0 and
    // jump to the first pose. Below the end, 5 gives 1; in endless backward play, -0.5 gives 1.5.
    if (passes != kForever && elapsed >= duration * passes) return float(duration);
    return float(elapsed - std::floor(elapsed / duration) * duration);
}

// Rebuilds the whole pose on each call and uses the same transforms as Draw, flips included.
std::optional<Vec2> Armature::JointPosition(std::string_view name) const {
    if (!data) return std::nullopt;
    const auto bone = std::ranges::find(data->bones, name, &ArmatureData::Bone::name);
    if (bone == data->bones.end()) return std::nullopt;
    const std::vector<Affine> pose = Pose(*data, atRest ? nullptr : data->Find(lastName), AnimationTime());
    return (ToWorld() * Flip() * FromSheet(*data->sheet->Whole()) * pose[bone - data->bones.begin()])(bone->joint);
}

std::vector<std::string> Armature::AnimationNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; data && i < data->animations.size(); ++i) names.push_back(data->animations[i].name);
    return names;
}

bool Armature::HasAnimation(std::string_view name) const {
    return data && data->Find(name);
}
