/*
 * Keeps the factories that components register by name, and fills the fields that a component's
 * `Describe` has listed, from prefab values or from another component.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <map>

namespace {

// Built on first use: `ComponentType` objects register while statics are being constructed, and
// their order across files is not fixed.
auto& Registry() {
    static std::map<std::string, Component::Factory, std::less<>> registry;
    return registry;
}

}  // namespace

void ReadValue(const AssetValue& from, Layer& to) {
    constexpr std::string_view kNames[] = {"Default", "Actors", "Backdrop", "UI", "Carried"};
    constexpr Layer kLayers[] = {Layer::Default, Layer::Actors, Layer::Backdrop, Layer::UI, Layer::Carried};
    to = kLayers[from.Choice(kNames)];
}

void Fields::ReadFrom(const AssetValue& values) {
    for (const auto& [name, value] : values.Members()) {
        if (name == "enabled") {
            component.SetEnabled(value.As<bool>());
            continue;
        }
        const auto entry = std::ranges::find(entries, name, &Entry::name);
        if (entry == entries.end()) value.Fail("is not a known field");
        entry->read(entry->field, value, component.Owner());
    }
}

// Pairs entries by position, so both sides must come from a `Describe` that lists the same fields
// in the same order.
void Fields::CopyFrom(const Fields& source, const Counterparts& counterparts) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].copy(entries[i].field, source.entries[i].field, counterparts);
    }
}

SceneObject& Fields::Follow(const AssetValue& link, SceneObject& owner) {
    const auto path = link.As<std::string>();
    SceneObject* target = owner.FindPath(path);
    if (!target) link.Fail("there is no object at " + path);
    return *target;
}

// A name registered twice keeps its first factory, for `emplace` does not overwrite.
void RegisterComponent(std::string_view name, Component::Factory factory) {
    Registry().emplace(name, factory);
}

Component::Factory FindComponentFactory(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}
