#include "framework/toolbox/sys_util.h"

#include <algorithm>
#include <locale>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/digest.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/debug_view.h"
#include "engine/scene/scene_object.h"

namespace Kelmor {
namespace {

constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr float kTolerance = 0.00001f;
constexpr std::u32string_view kWhiteSpace =
    U" \t\n\v\f\r\x85\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028\u2029"
    U"\u202f\u205f\u3000";

int ThousandOver(int divisor) {
    if (divisor == 0) throw std::domain_error("division by zero");
    return 1000 / divisor;
}

std::string LowerHex(std::span<const std::uint8_t> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace

void SysUtil::DebugBreak() {
    if (isDebug) DebugView::Break();
}

void SysUtil::Assert(bool val, std::string_view msg) {
    if (!isDebug || val) return;
    Log::Info(fmt::format("assert failed:\n{}", msg));
    DebugBreak();
}

void SysUtil::DrawDebugBounds(const Bounds& bound, const Mat4& mtx, Color col) {
    if (!isDebug) return;
    std::array<Vec3, 8> corners = bound.Corners();
    for (Vec3& corner : corners) {
        const Vec4 mapped = mtx * Vec4(corner, 1);
        corner = Vec3(mapped) / mapped.w;
    }
    for (int from = 0; from < 8; ++from) {
        for (const int axis : {1, 2, 4}) {
            if (!(from & axis)) DebugView::DrawLine(corners[from], corners[from | axis], col);
        }
    }
}

void SysUtil::DrawDebugDimension(Vec3 dim, BoundOriginType origin, Vec3 pos, Color col) {
    DrawDebugBounds(MathUtil::DimensionToBound(dim, origin), glm::translate(Mat4{1}, pos), col);
}

std::string SysUtil::CreateGUID() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes;
    std::ranges::generate(bytes, std::ref(entropy));
    // The version and variant of a random identifier (RFC 4122).
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    return LowerHex(bytes);
}

std::string SysUtil::GetAddr(std::string_view ip, int port) {
    return fmt::format("{}:{}", ip, port);
}

int SysUtil::MilliSecToFps(std::int64_t time) {
    return ThousandOver(int(time));
}

std::int64_t SysUtil::FpsToMilliSec(int fps) {
    return ThousandOver(fps);
}

std::int64_t SysUtil::TickToMilliSec(std::int64_t tick) {
    return tick / kTicksPerMillisecond;
}

std::int64_t SysUtil::MilliSecToTick(std::int64_t time) {
    return time * kTicksPerMillisecond;
}

float SysUtil::MilliSecToSec(std::int64_t ms) {
    return float(ms) / 1000;
}

std::int64_t SysUtil::SecToMilliSec(float s) {
    return std::int64_t(s * 1000);
}

std::string SysUtil::GetMD5Str(std::string_view str) {
    std::string ascii;
    for (const char32_t character : DecodeUtf8(str)) ascii += character < 0x80 ? char(character) : '?';
    return LowerHex(Md5::Of(ascii));
}

std::string SysUtil::GetMD5Str(std::istream& stream) {
    return LowerHex(Md5::Of(stream));
}

std::string SysUtil::GetPureStr(std::string_view txt) {
    static const std::locale unicode("C.UTF-8");
    std::u32string pure = DecodeUtf8(txt);
    pure.erase(pure.find_last_not_of(kWhiteSpace) + 1);
    pure.erase(0, pure.find_first_not_of(kWhiteSpace));
    for (char32_t& c : pure) c = c == '\t' || c == ' ' || c == '-' ? L'_' : std::tolower(wchar_t(c), unicode);
    return EncodeUtf8(pure);
}

bool SysUtil::StrPureEqual(std::string_view txt1, std::string_view txt2) {
    return GetPureStr(txt1) == GetPureStr(txt2);
}

bool SysUtil::DetectEnterKeyInStr(std::optional<std::string_view> str) {
    return str && str->ends_with('\n');
}

std::optional<std::string> SysUtil::RmEnterKeyInStr(std::optional<std::string> str) {
    if (str) str->erase(str->find_last_not_of("\r\n") + 1);
    return str;
}

bool SysUtil::IsEqual(float a, float b) {
    return std::abs(a - b) < kTolerance;
}

bool SysUtil::IsEqual(Vec3 a, Vec3 b) {
    return IsEqualXZ(a, b) && IsEqual(a.y, b.y);
}

bool SysUtil::IsEqualXZ(Vec3 a, Vec3 b) {
    return IsEqual(a.x, b.x) && IsEqual(a.z, b.z);
}

bool SysUtil::RaycastPlane(const Ray& ray, const Plane& plane, Vec3& pos) {
    const std::optional<float> distance = plane.Raycast(ray);
    pos = distance ? ray.PointAt(*distance) : Vec3{};
    return distance.has_value();
}

bool SysUtil::RaycastPlane(Vec3 from, Vec3 dir, const Plane& plane, Vec3& pos) {
    return RaycastPlane({from, dir}, plane, pos);
}

Vec3 SysUtil::MakeOrientation(Vec3 target, Vec3 from) {
    return Normalized(Vec3{target.x - from.x, 0, target.z - from.z});
}

SceneObject& SysUtil::CreateEmptySceneObj(std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.KeepAcrossScenes();
    return object;
}

}  // namespace Kelmor
