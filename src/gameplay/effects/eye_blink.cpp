/*
 * Walks the eyelids through Weights in short steps, then rests for a random time before the next
 * blink. One countdown, m_timer, serves both phases, and m_blinking tells them apart.
 */
#include "gameplay/effects/eye_blink.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<EyeBlink> kType{"EyeBlink"};

constexpr float kStepSeconds = 0.05f;
constexpr int kShortestRest = 3;
constexpr int kLongestRest = 4;

}  // namespace

void EyeBlink::Describe(Fields& fields) {
    fields("Face", Face);
}

void EyeBlink::OnFrame() {
    if (!Face || !m_enable) return;
    m_timer -= Time::Delta();
    if (m_timer >= 0) return;
    if (!m_blinking) {
        ToBlink();
    } else if (++m_index < std::ssize(Weights)) {
        m_timer = kStepSeconds;
        SetShape(m_index);
    } else {
        m_blinking = false;
        // The upper bound is not drawn, so the + 1 lets a rest of 4 seconds come up.
        m_timer = float(Random::Range(kShortestRest, kLongestRest + 1));
    }
}

void EyeBlink::SetEnable(bool enable) {
    if (m_enable == enable) return;
    m_enable = enable;
    // The last weight is 0, fully open, so a blink cut short does not leave the eyes half shut.
    enable ? ToBlink() : SetShape(int(Weights.size()) - 1);
}

void EyeBlink::ToBlink() {
    m_blinking = true;
    m_timer = 0;
    // OnFrame increments before it shows a shape, so the blink starts at Weights[0].
    m_index = -1;
}

void EyeBlink::SetShape(int index) {
    if (Face) Face->SetBlendShapeWeight(kEyelids, Weights.at(index));
}
