#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/scene/component.h"

/// Shows, at the lower left, how many frames ran in the last second of real time.
class Fps : public Component {
public:
    void OnFrame() override;
    void OnGui() override;

    float fFps = 0;

private:
    std::optional<std::chrono::system_clock::time_point> fLastRealtime;
    float fEllapseTime = 0;
    std::int64_t m_iLastFrameCount = 0;
};
