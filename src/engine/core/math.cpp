/*
 * Parses colours, maps rectangles, steps a damped spring and converts between Euler angles and
 * quaternions. `FromEuler` and `ToEuler` share one order of axes, so a change to one needs the
 * same change in the other.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Rounds before it wraps, so -0.0001 gives 0 and not nearly 360; -90 gives 270.
float Tidied(double radians) {
    double degrees = glm::degrees(radians);
    if (std::abs(degrees - std::round(degrees)) < 1e-3) degrees = std::round(degrees);
    return float(std::fmod(degrees + 360, 360));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "#12g456" ends early and is
    // refused.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    return text.size() == 7 ? FromRgb(value) : FromRgb(value >> 8).Faded(float(value & 0xff) / 255);
}

Affine Affine::Rotation(float degrees) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {{cosine, sine}, {-sine, cosine}};
}

Rect Affine::operator()(const Rect& rect) const {
    // Absolute values add up the reach of both axes: a 4 by 2 rectangle turned by 90 degrees
    // becomes 2 by 4.
    return Rect::Around((*this)(rect.Center()), glm::abs(x * rect.Width()) + glm::abs(y * rect.Height()));
}

float AngleBetween(Vec2 a, Vec2 b) {
    if (a == Vec2{} || b == Vec2{}) return 0;
    return glm::degrees(std::atan2(std::abs(a.x * b.y - a.y * b.x), glm::dot(a, b)));
}

bool Approximately(float a, float b) {
    // The tolerance is relative, so nothing but zero itself is close to zero.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float gap = current - target;
    // This is the spring's exact solution, not an approximate step, so a long `deltaTime` stays
    // stable. With `smoothTime` 1, a gap of 10, no velocity and a step of 0.5, the gap shrinks to
    // about 7.36.
    const float drift = (velocity + stiffness * gap) * deltaTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const float newGap = (gap + drift) * decay;
    // A changed sign means that the target was passed. A gap of zero does not count, so leftover
    // velocity may still carry it away.
    if (newGap * gap < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return target + newGap;
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    const Quat aboutZ = glm::angleAxis(angles.z, Vec3{0, 0, 1});
    if (angles.x == 0 && angles.y == 0) return aboutZ;
    return glm::angleAxis(angles.y, Vec3{0, 1, 0}) * glm::angleAxis(angles.x, Vec3{1, 0, 0}) * aboutZ;
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The hypotenuse is never negative, so x stays within 90 degrees of level: (120, 0, 0) comes
    // back as (60, 180, 180), the same rotation.
    const double x = std::atan2(-m[2][1], std::hypot(m[0][1], m[1][1]));
    // Looking straight up or down, y and z turn about the same axis; y takes all of it.
    if (std::abs(m[2][1]) > 1 - 1e-9) return {Tidied(x), Tidied(std::atan2(-m[0][2], m[0][0])), 0};
    return {Tidied(x), Tidied(std::atan2(m[2][0], m[2][2])), Tidied(std::atan2(m[0][1], m[1][1]))};
}
