/*
 * Counts frames against the device clock and renews the displayed rate each time more than a
 * second has built up.
 */
#include "framework/utils/fps.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/scene/fields.h"
#include "engine/ui/gui.h"
#include "framework/utils/str_utils.h"

namespace {

const ComponentType<Fps> kType{"Fps"};

}  // namespace

void Fps::OnFrame() {
    const auto now = Device::Now();
    // On the first frame there is no earlier reading, so this adds zero.
    fEllapseTime += std::chrono::duration<float>(now - fLastRealtime.value_or(now)).count();
    fLastRealtime = now;
    if (fEllapseTime <= 1) return;
    // 60 frames in 1.02 seconds make 58.8, shown as 59.
    fFps = std::ceil(float(Time::Frame() - m_iLastFrameCount) / fEllapseTime);
    m_iLastFrameCount = Time::Frame();
    fEllapseTime = 0;
}

void Fps::OnGui() {
    Gui::Label(Rect::At({0, Screen::Height() - 15}, {200, 100}), StrUtils::FloatText(fFps), {1, 0, 0});
}
