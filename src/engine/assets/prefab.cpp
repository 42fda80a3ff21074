/*
 * Turns a description into a tree of live objects. Expand first makes one plain tree of it,
 * copying placed prefabs in and merging the node's changes over them. Build then creates the
 * objects under a sleeping root, adds their components and reads the fields last. The constructor
 * makes one trial build and discards it, so faults show at loading, and Instantiate sets the
 * root's active state only once its copy is complete.
 */
#include "engine/assets/prefab.h"

#include <nlohmann/json.hpp>

#include "engine/assets/tiled_map.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace {

AssetJson Expand(const AssetValue& node);

// Follows a path such as "Door/Handle" one name at a time, taking the first child of that name at
// each step. Null means that a step was not found.
AssetJson* Descendant(AssetJson& tree, std::string_view path) {
    const std::size_t slash = path.find('/');
    if (!tree.contains("children")) return nullptr;
    for (AssetJson& child : tree["children"]) {
        if (child.value("name", "") != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? &child : Descendant(child, path.substr(slash + 1));
    }
    return nullptr;
}

void Merge(AssetJson& tree, const AssetValue& changes) {
    for (const auto& [key, value] : changes.Members()) {
        if (key == "children") {
            for (const AssetValue& child : value.Items()) tree[key].push_back(Expand(child));
        } else if (key == "overrides") {
            // Members come in the order written, so an override reaches the children of the prefab
            // and those that this node added further up, but not those added below it.
            for (const auto& [path, change] : value.Members()) {
                AssetJson* target = Descendant(tree, path);
                if (!target) change.Fail("there is no such object");
                Merge(*target, change);
            }
        } else if (key != "prefab") {
            // A merge patch goes into nested objects member by member, replaces a list as a whole
            // and removes a member that is set to null.
            tree.merge_patch(AssetJson{{key, value.Json()}});
        }
    }
}

AssetJson Expand(const AssetValue& node) {
    AssetJson tree = AssetJson::object();
    if (const auto placed = node.Find("prefab")) {
        const auto prefab = placed->As<std::shared_ptr<Prefab>>();
        if (!prefab) placed->Fail("names no prefab");
        // A copy, so the merge below leaves the placed prefab as it was. The name is set before
        // the merge, which lets the node give its own.
        tree = prefab->Tree();
        tree["name"] = prefab->name;
    }
    Merge(tree, node);
    return tree;
}

Vec3 ReadScale(const AssetValue& scale) {
    if (scale.IsNumber()) return Vec3{scale.As<float>()};
    // Two numbers get a z of 1, since reading them as a Vec3 would fill in 0 and flatten the
    // object.
    return scale.Items().size() == 2 ? Vec3{scale.As<Vec2>(), 1} : scale.As<Vec3>();
}

/// Builds objects first and reads fields afterwards, so that a link can point anywhere in the tree.
class Builder {
public:
    void Fill(SceneObject& object, const AssetValue& node) {
        // Name and active are allowed but not read here: whoever creates the object has applied
        // them or will. "prefab" and "overrides" are gone from an expanded tree.
        node.AllowOnly(
            {"name", "active", "tag", "layer", "position", "rotation", "scale", "rect", "components", "children"});
        object.tag = node.Get<std::string>("tag", "");
        object.layer = node.Get("layer", object.layer);
        object.SetLocalPosition(node.Get("position", Vec3{}));
        if (const auto rotation = node.Find("rotation")) {
            object.SetLocalEulerAngles(rotation->IsNumber() ? Vec3{0, 0, rotation->As<float>()} : rotation->As<Vec3>());
        }
        if (const auto scale = node.Find("scale")) object.SetLocalScale(ReadScale(*scale));

        if (const auto rect = node.Find("rect")) AddComponent(object, "UiRect", *rect);
        if (const auto components = node.Find("components")) {
            for (const auto& [type, values] : components->Members()) AddComponent(object, type, values);
        }
        if (const auto children = node.Find("children")) {
            for (const AssetValue& description : children->Items()) {
                SceneObject& child = SceneObject::Create(description["name"].As<std::string>(), &object);
                child.SetActive(description.Get("active", true));
                Fill(child, description);
            }
        }
    }

    void ReadFields() const {
        // The fields of all components are read before the first OnParentChanged, so that none of
        // these calls meets a component still at its defaults.
        for (const auto& [component, values] : pending) Fields(*component).ReadFrom(values);
        for (const auto& [component, values] : pending) component->OnParentChanged();
    }

private:
    void AddComponent(SceneObject& object, std::string_view type, const AssetValue& values) {
        const Component::Factory factory = FindComponentFactory(type);
        if (!factory) values.Fail("is not a known component");
        // The stored views point into the prefab's tree, which stays alive while Build runs.
        pending.emplace_back(&object.Add(factory), values);
    }

    std::vector<std::pair<Component*, AssetValue>> pending;
};

}  // namespace

std::shared_ptr<Prefab> Prefab::Read(const ResourceFile& file) {
    if (file.extension == ".tmx") return std::make_shared<Prefab>(file.Name(), ReadTiledMap(file.content));
    return std::make_shared<Prefab>(file.Name(), *AssetValue::Parse(file.content));
}

Prefab::Prefab(std::string name, const AssetJson& description) : name(std::move(name)) {
    // Kept expanded, so that later builds need no merging.
    tree = std::make_shared<const AssetJson>(Expand(AssetValue(description)));
    active = AssetValue(*tree).Get("active", true);
    // A trial that never wakes finds every fault now, while the file can still be named.
    Scene::Discard(Build(nullptr));
}

SceneObject& Prefab::Instantiate(SceneObject* parent) const {
    SceneObject& root = Build(parent);
    root.SetActive(active);
    return root;
}

void Prefab::InstantiateAsScene() const {
    Scene::Unwrap(Build(nullptr));
}

SceneObject& Prefab::Build(SceneObject* parent) const {
    SceneObject& root = SceneObject::Create(name + "(Clone)", parent);
    // Put to sleep before anything is added, so that no component wakes half built.
    root.SetActive(false);
    try {
        Builder builder;
        builder.Fill(root, AssetValue(*tree));
        builder.ReadFields();
    } catch (...) {
        // Takes the half-built tree away again before the error goes on to the caller.
        Scene::Discard(root);
        throw;
    }
    return root;
}

SceneObject* Instantiate(std::string_view prefabPath, SceneObject* parent) {
    const auto prefab = Resources::Load<Prefab>(prefabPath);
    return prefab ? &prefab->Instantiate(parent) : nullptr;
}
