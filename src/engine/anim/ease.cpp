#include "engine/anim/ease.h"

#include <cmath>
#include <numbers>

#include "engine/assets/asset_value.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InBack(float t) {
    constexpr float kPull = 1.7f;  // Draws back by about a tenth.
    return t * t * ((kPull + 1) * t - kPull);
}

/// A fall that takes one unit of time, then three hops that are each half as long as the one before.
float OutBounce(float t) {
    float time = t * 2.75f;
    if (time < 1) return time * time;
    time -= 1;
    float hop = 1;
    for (; time > hop && hop > 0.25f; hop /= 2) time -= hop;
    return 1 - time * (hop - time);
}

}  // namespace

void ReadValue(const AssetValue& from, Ease& to) {
    ReadEnum(from, to,
             {"linear", "step", "inOutSine", "inQuad", "outQuad", "inBack", "outBack", "outElastic", "outBounce"});
}

float Eased(Ease ease, float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    switch (ease) {
        case Ease::linear: break;
        case Ease::step: return 0;
        case Ease::inOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::inQuad: return t * t;
        case Ease::outQuad: return t * (2 - t);
        case Ease::inBack: return InBack(t);
        case Ease::outBack: return 1 - InBack(1 - t);
        case Ease::outElastic: return 1 - std::exp2(-10 * t) * std::cos(6.5f * kPi * t);
        case Ease::outBounce: return OutBounce(t);
    }
    return t;
}
