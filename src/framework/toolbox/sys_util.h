#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/device/input.h"
#include "framework/toolbox/math_util.h"

class SceneObject;

/// Small system-level utilities.
namespace Kelmor::SysUtil {

/// Switches `DebugBreak`, `Assert` and the debug drawing.
inline bool isDebug = true;

void DebugBreak();
void Assert(bool val, std::string_view msg);
/// The twelve edges of a box, for one frame.
void DrawDebugBounds(const Bounds& bound, const Mat4& mtx, Color col);
void DrawDebugDimension(Vec3 dim, BoundOriginType origin, Vec3 pos, Color col);

/// 32 hexadecimal digits.
std::string CreateGUID();
std::string GetAddr(std::string_view ip, int port);

/// These two throw `std::domain_error` for 0.
int MilliSecToFps(std::int64_t time);
std::int64_t FpsToMilliSec(int fps);
/// A tick is 100 nanoseconds.
std::int64_t TickToMilliSec(std::int64_t tick);
std::int64_t MilliSecToTick(std::int64_t time);
float MilliSecToSec(std::int64_t ms);
std::int64_t SecToMilliSec(float s);

/// In lower-case digits. Each character outside ASCII counts as "?".
std::string GetMD5Str(std::string_view str);
/// Of the rest of the stream.
std::string GetMD5Str(std::istream& stream);

/// Trimmed and in lower case, with "_" for each tab, blank and "-".
std::string GetPureStr(std::string_view txt);
bool StrPureEqual(std::string_view txt1, std::string_view txt2);
/// Whether it ends with a line feed.
bool DetectEnterKeyInStr(std::optional<std::string_view> str);
/// Without the line feeds and carriage returns at its end.
std::optional<std::string> RmEnterKeyInStr(std::optional<std::string> str);
constexpr Key TransKeyToKeyCode(int key) {
    return Key(key);
}
constexpr int TransKeyCodeToKey(Key code) {
    return int(code);
}

/// To within 0.00001.
bool IsEqual(float a, float b);
bool IsEqual(Vec3 a, Vec3 b);
bool IsEqualXZ(Vec3 a, Vec3 b);
/// `pos` is zero when the ray misses.
bool RaycastPlane(const Ray& ray, const Plane& plane, Vec3& pos);
bool RaycastPlane(Vec3 from, Vec3 dir, const Plane& plane, Vec3& pos);
/// The level direction towards `target`; zero when that lies straight above or below.
Vec3 MakeOrientation(Vec3 target, Vec3 from);

/// It is kept across scenes.
SceneObject& CreateEmptySceneObj(std::string name);

}  // namespace Kelmor::SysUtil
