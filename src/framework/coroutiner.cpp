#include "framework/coroutiner.h"

#include "engine/scene/scene_object.h"

void Coroutiner::Init() {
    SceneObject::Create("Coroutiner").Add<Coroutiner>().Owner().KeepAcrossScenes();
}

Routine Coroutiner::Start(Routine routine) {
    if (!instance) Init();
    return instance->StartRoutine(std::move(routine));
}

void Coroutiner::StopAll() {
    if (instance) instance->StopAllRoutines();
}
