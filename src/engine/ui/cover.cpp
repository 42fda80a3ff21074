/*
 * Remembers the cover enabled last and, when asked, runs the frame callbacks of its subtree.
 */
#include "engine/ui/cover.h"

#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Cover> kType{"Cover"};

Ref<Cover> current;

}  // namespace

Cover* Cover::Current() {
    return current && current->Running() ? current.Get() : nullptr;
}

void Cover::RunFrame() {
    // The list is taken beforehand, so a component added by a callback waits for the next call,
    // while one that stops running meanwhile is skipped.
    for (Component* component : Owner().GetAllInChildren<Component>()) {
        if (component->Running()) Guarded([&] { component->OnFrame(); });
    }
}

void Cover::OnEnable() {
    current = this;
    for (const Touch& touch : Input::Touches()) Input::Report({TouchEvent::Phase::cancelled, touch});
}
