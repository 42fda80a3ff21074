#include "framework/toolbox/utils.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/chrono.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/device/system_info.h"
#include "engine/engine.h"
#include "engine/net/url_load.h"

namespace {

constexpr std::int64_t kTicksBefore1970 = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksBeforeYear10000 = 3'155'378'976'000'000'000;

std::string FilePrefix(Utils::Platform platform) {
    using enum Utils::Platform;
    if (platform == other) return "";
    return platform == windowsPlayer || platform == windowsEditor ? "file:///" : "file://";
}

}  // namespace

void Utils::Init() {
    mPersistentDataPath = Engine::DataFolder();
    if (!ins) SceneObject::Create("utils").Add<Utils>().Owner().KeepAcrossScenes();
}

void Utils::OnWake() {
    ins = this;
    ScreenWidth = Screen::Width();
    ScreenHeight = Screen::Height();
    HalfScreenWidth = ScreenWidth / 2;
    HalfScreenHeight = ScreenHeight / 2;
}

bool Utils::TriggerEvent(const VoidDelegate& e) {
    if (!e) return false;
    e();
    return true;
}

bool Utils::TriggerEvent(const IntDelegate& e, int arg) {
    if (!e) return false;
    e(arg);
    return true;
}

std::string Utils::GetTimeString(std::int64_t iTimeInSecond) {
    const std::int64_t seconds = std::max<std::int64_t>(iTimeInSecond, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / SECONDS_OF_HOUR, seconds % SECONDS_OF_HOUR / SECONDS_OF_MINUTE,
                       seconds % SECONDS_OF_MINUTE);
}

std::string Utils::GetClockTime(std::int64_t milliseconds) {
    return GetTimeString(milliseconds / 1000);
}

std::string Utils::ConvertJavaTime(std::int64_t javaTime) {
    return fmt::format("{:%Y/%m/%d %H:%M}", fmt::localtime(std::time_t(javaTime)));
}

std::int64_t Utils::GetTicksFromJavaTime(std::int64_t javaTimeInMilliseconds) {
    if (javaTimeInMilliseconds < -kTicksBefore1970 / kTicksPerMillisecond ||
        javaTimeInMilliseconds >= (kTicksBeforeYear10000 - kTicksBefore1970) / kTicksPerMillisecond) {
        throw std::out_of_range("the time lies outside the calendar");
    }
    return kTicksBefore1970 + javaTimeInMilliseconds * kTicksPerMillisecond;
}

int Utils::Random(int min, int max) {
    if (min > max) throw std::out_of_range(fmt::format("no number lies from {} up to {}", min, max));
    return ::Random::Range(min, max);
}

float Utils::Random(float min, float max) {
    constexpr int kSteps = 1 << 24;  // As many as a float tells apart below 1.
    return min + float((max - min) * double(::Random::Range(0, kSteps)) / kSteps);
}

std::string Utils::GetIconImagePath(const std::string& name) {
    return "res/platform/icon/" + name + ".ab";
}

std::string Utils::GetPersistentDataPath(const std::string& relPath) {
    return mPersistentDataPath + "/" + relPath;
}

std::string Utils::GetStreamingAssetPathForWWW(const std::string& relPath, Platform platform) {
    const std::string name = "StreamingAssets/" + relPath;
    if (platform == Platform::other) return "";
    if (platform == Platform::android) return UrlLoad::PackagedRoot() + name;
    const auto folder = platform == Platform::iPhone ? Files::ProgramFolder() / "assets" : Engine::DataFolder();
    return FilePrefix(platform) + (folder / name).string();
}

std::string Utils::GetPersistentDataPathForWWW(const std::string& relPath, Platform platform) {
    return FilePrefix(platform) + GetPersistentDataPath(relPath);
}

std::string Utils::GetFilePathForWWW(const std::string& relativePath) {
    const std::string downloaded = GetPersistentDataPath(relativePath);
    return std::filesystem::is_regular_file(downloaded) ? downloaded : GetStreamingAssetPathForWWW(relativePath);
}

std::string Utils::GetAndroidId() {
    // An Android id has 64 bits. The stand-in takes them from the device id, which logs its own failure.
    constexpr std::size_t kDigits = 16;
    return DeviceIdPlugin::getUniversalID().substr(0, kDigits);
}

void Utils::PrinteSystemInfo() {
    Log::Error("OperatingSystem:" + SystemInfo::OperatingSystem());
    Log::Error(fmt::format("SystemMemorySize:{}", SystemInfo::MemoryMegabytes()));
    Log::Error(fmt::format("ProcessorCount:{}", SystemInfo::ProcessorCount()));
    Log::Error("ProcessorType:" + SystemInfo::ProcessorType());
}
