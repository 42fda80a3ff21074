/*
 * Reads an armature from JSON in two stages. First a description is merged over its optional base,
 * which is itself a merged description; then the result is checked and turned into plain vectors.
 * Names become indices on the way, so playback can match bones and slots to their tracks by
 * position. This makes the order of reading matter: sheet, bones, slots, then animations, each
 * stage looking things up in those before it.
 */
#include "engine/anim/armature_data.h"

#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace {

/// An armature's description with its base merged in. A base need not be complete.
struct Description {
    static constexpr std::string_view kExtensions[] = {".json"};
    static std::shared_ptr<Description> Read(const ResourceFile& file);

    AssetJson json;
};

// A bone with a known name is replaced whole but keeps its place, so a change must repeat the
// parent and position it wants to keep. New bones go to the end, where they can name the base's
// bones as parents.
void MergeBones(AssetJson& bones, const AssetValue& changes) {
    for (const AssetValue& bone : changes.Items()) {
        const auto name = bone["name"].As<std::string>();
        const auto old = std::find_if(bones.begin(), bones.end(), [&](auto& b) { return b["name"] == name; });
        if (old == bones.end()) {
            bones.push_back(bone.Json());
        } else {
            *old = bone.Json();
        }
    }
}

std::shared_ptr<Description> Description::Read(const ResourceFile& file) {
    const auto json = AssetValue::Parse(file.content);
    const AssetValue root(*json);
    root.AllowOnly({"base", "sheet", "bones", "slots", "animations"});
    const auto base = root.Get<std::shared_ptr<Description>>("base", nullptr);
    auto merged = std::make_shared<Description>();
    // The base's JSON is copied, so merging leaves the shared base untouched. Without a base, an
    // empty bone array gives MergeBones something to search.
    merged->json = base ? base->json : AssetJson{{"bones", AssetJson::array()}};
    for (const auto& [key, value] : root.Members()) {
        if (key == "bones") {
            MergeBones(merged->json[key], value);
        } else {
            // Objects merge key by key and null removes a key, so {"walk": null} under
            // "animations" drops the base's "walk". Arrays are replaced whole: a "slots" list must
            // name every slot again, and a track all its keys.
            merged->json[key].merge_patch(value.Json());
        }
    }
    return merged;
}

// Searches just what has been read so far, so a reference to a later entry fails. Fail must not
// return, or the index would point past the end.
template <class Named>
int IndexOf(const std::vector<Named>& all, const std::string& name, const AssetValue& where) {
    const auto found = std::ranges::find(all, name, &Named::name);
    if (found == all.end()) where.Fail(name + " is not defined above");
    return int(found - all.begin());
}

int BoneNamedBy(const ArmatureData& data, const std::optional<AssetValue>& name) {
    // Without a name the result is -1: a bone without a parent, or a slot that follows no bone.
    return name ? IndexOf(data.bones, name->As<std::string>(), *name) : -1;
}

void CheckPart(const ArmatureData& data, const std::string& part, const AssetValue& where) {
    // An empty name is accepted, so a slot or a key can go without a picture.
    if (!part.empty() && !data.sheet->Has(part)) where.Fail(part + " is not on the sheet");
}

ArmatureData::Animation ReadAnimation(const ArmatureData& data, const std::string& name, const AssetValue& from) {
    from.AllowOnly({"duration", "plays", "bones", "slots"});
    ArmatureData::Animation animation{name, from["duration"].As<float>(), from.Get("plays", 1)};
    // Armature divides the clock by the duration, so zero must not get through.
    if (animation.duration <= 0) from["duration"].Fail("expected a positive number");
    // Sized for the whole armature, not for the bones and slots mentioned: those left out keep
    // empty tracks, for which At returns the rest value.
    animation.bones.resize(data.bones.size());
    animation.slots.resize(data.slots.size());

    if (const auto bones = from.Find("bones")) {
        for (const auto& [bone, tracks] : bones->Members()) {
            tracks.AllowOnly({"move", "turn", "scale"});
            animation.bones[IndexOf(data.bones, bone, tracks)] = {tracks.Get("move", Track<Vec2>{}),
                                                                  tracks.Get("turn", Track<float>{}),
                                                                  tracks.Get("scale", Track<Vec2>{})};
        }
    }
    if (const auto slots = from.Find("slots")) {
        for (const auto& [slot, tracks] : slots->Members()) {
            tracks.AllowOnly({"part", "alpha"});
            auto& read = animation.slots[IndexOf(data.slots, slot, tracks)];
            read = {tracks.Get("part", Track<std::string>{}), tracks.Get("alpha", Track<float>{})};
            // Checks the part of each key while loading, so a misspelt name fails here instead of
            // going undrawn during play.
            for (const auto& key : read.part.keys) CheckPart(data, key.value, tracks["part"]);
        }
    }
    return animation;
}

}  // namespace

std::shared_ptr<ArmatureData> ArmatureData::Read(const ResourceFile& file) {
    const auto description = Description::Read(file);
    const AssetValue root(description->json);
    auto data = std::make_shared<ArmatureData>();
    data->sheet = root["sheet"].As<std::shared_ptr<SpriteSheet>>();
    if (!data->sheet) root["sheet"].Fail("names no picture");

    for (const AssetValue& bone : root["bones"].Items()) {
        bone.AllowOnly({"name", "parent", "at"});
        // The parent is looked up before the bone is added, so a bone cannot be its own parent,
        // and a parent's index is lower than its child's. Pose depends on that.
        data->bones.push_back(
            {bone["name"].As<std::string>(), BoneNamedBy(*data, bone.Find("parent")), bone["at"].As<Vec2>()});
    }
    for (const AssetValue& slot : root["slots"].Items()) {
        slot.AllowOnly({"name", "bone", "part", "alpha"});
        const auto name = slot["name"].As<std::string>();
        // A slot without "part" shows the part that has its own name, at full alpha unless told
        // otherwise.
        data->slots.push_back(
            {name, BoneNamedBy(*data, slot.Find("bone")), slot.Get("part", name), slot.Get("alpha", 1.0f)});
        CheckPart(*data, data->slots.back().part, slot);
    }
    for (const auto& [name, animation] : root["animations"].Members()) {
        data->animations.push_back(ReadAnimation(*data, name, animation));
    }
    return data;
}

// The pointer leads into the vector, so it is valid while `animations` is unchanged and this
// object lives.
const ArmatureData::Animation* ArmatureData::Find(std::string_view name) const {
    const auto found = std::ranges::find(animations, name, &Animation::name);
    return found == animations.end() ? nullptr : &*found;
}
