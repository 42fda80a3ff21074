#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

class Transform;
class WritableTexture;

/// The point of a box that lies at the origin.
enum class BoundOriginType { BOT_CENTER, BOT_BOTTOM_CENTER, BOT_LEFT_BOTTOM };

/// Numbers, boxes, segments and limits on entered text. An output is zero when the result is false.
namespace MathUtil {

constexpr float FloatEpsilon = 0.0001f;
constexpr int MASK_PIXEL_ARR_LEN_DEFAULT = 1024;

// Reading throws `std::out_of_range` for too few numbers and `std::invalid_argument` for what is no number.
Vec3 StrToVec3(std::string_view str, char separator = '\'');
/// From and to "(r,g,b,a)".
Color StringToColor(std::string_view value);
std::string ColorToString(Color col);
/// 0 for what is no hexadecimal digit.
int HexChar2Int(char c);

bool FloatEqual(float a, float b);
constexpr float DegreeToRadian(float degree) {
    return degree * 0.017453292f;
}
constexpr float RadianToDegree(float radian) {
    return radian * 57.29578f;
}
/// The yaw of a model, and of its collider, in degrees.
constexpr float GetFBXFaceDir(bool faceLeft) {
    return faceLeft ? 0 : 180;
}
constexpr float GetColFaceDir(bool faceLeft) {
    return faceLeft ? 180 : 0;
}
/// `date` is a number of days.
constexpr std::int64_t DateToMillisecond(int date) {
    return date * std::int64_t{86'400'000};
}
constexpr int MillisecondToHour(std::int64_t millisecond) {
    return int(millisecond / 3'600'000);
}

// The screen's y grows upward, the immediate-mode controls' downward.
Vec2 ScreenPosToGUI(Vec2 pos);
Vec2 GUIPosToScreen(Vec2 pos);
Vec3 MousePosToGUIPos(Vec3 pos);
Vec3 GUIPosToMousePos(Vec3 pos);

Bounds DimensionToBound(Vec3 dim, BoundOriginType type);
bool RaycastBound(const Ray& ray, const Bounds& bound);
bool RaycastBound(const Ray& ray, const Bounds& bound, float& distance);
bool BoundContainsPoint(const Bounds& bound, Vec3 pos);
bool Bound0ContainsBound1(const Bounds& bound0, const Bounds& bound1);
/// Boxes that only touch intersect.
bool BoundIntersect(const Bounds& bound0, const Bounds& bound1);
/// Here they do not: they must share a volume.
bool BoundIntersect(const Bounds& bound0, const Bounds& bound1, Bounds& intersectBounds);
/// The box around the mapped corners. Without a transform, the box itself.
Bounds TransformBounds(const Transform* tm, const Bounds& bd);
Bounds InverseTransformBounds(const Transform* tm, const Bounds& bd);
Bounds TransformBounds(const Mat4& tm, const Bounds& bd);
/// Whether it is flat.
bool IsBoundsInvalide(const Bounds& bd);

/// Where two segments cross, their ends included. Parallel ones never do.
bool CrossPoint(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Vec2& c);
/// Where a segment first crosses the outline of a quadrangle, or of an upright rectangle.
bool GetNearestCrossPoint(Vec2 p0, Vec2 p1, Vec2 r0, Vec2 r1, Vec2 r2, Vec2 r3, Vec2& pos);
bool GetNearestCrossPoint(Vec2 src, Vec2 dst, Vec2 min, Vec2 max, Vec2& cross);

/// Cuts after the character that brings the width to `MaxBytes`. A Chinese character is 2 wide, any other 1.
std::string LimitStringByByte(std::string_view src, int MaxBytes);
/// The leading digits, clamped. Throws when there are none, or too many for an int; a blank text stays empty.
std::string LimitNumberString(std::string_view src, int MinNum, int MaxNum);

/// Paints a sweep of `angle` degrees, clockwise from 12 o'clock, into a texture that has colours. Main thread only.
void CalMaskTex(WritableTexture& tex, Color colMask, Color colNoMask, float angle);

}  // namespace MathUtil
