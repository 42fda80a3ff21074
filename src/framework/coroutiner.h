#pragma once

#include "engine/scene/component.h"

/// Runs routines for code that has no scene object of its own. They survive scene loads. Main thread only.
class Coroutiner : public Component {
public:
    static void Init();
    static Routine Start(Routine routine);
    static void Stop(const Routine& routine) { routine.Stop(); }
    static void StopAll();

private:
    void OnWake() override { instance = this; }
    void OnQuit() override { instance = nullptr; }

    static inline Ref<Coroutiner> instance;
};
