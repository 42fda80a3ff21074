/*
 * Builds cache folders below the data folder and the URLs for reading them back, and maps build
 * target numbers to platform names and output folders. Save paths go through a helper that creates
 * the folder first.
 */
#include "framework/utils/path_utils.h"

#include "engine/engine.h"
#include "engine/net/url_load.h"
#include "framework/build_settings.h"

namespace {

// Shared, so that bundles are read from the folder they were saved in.
constexpr const char* kResCache = "/WebCache/ResCache/";

constexpr int kWindowsTarget = 5;
constexpr int kIosTarget = 9;
constexpr int kAndroidTarget = 13;
constexpr int kWindows64Target = 19;

std::string Created(const char* folder) {
    const std::string path = PathUtils::persiPath() + folder;
    std::error_code reportedByTheFirstWrite;
    // An existing folder is no error, and a failure is dropped here, so the returned path may not
    // exist.
    std::filesystem::create_directories(path, reportedByTheFirstWrite);
    return path;
}

}  // namespace

std::string PathUtils::persiPath() {
    return Engine::DataFolder().string();
}

std::string PathUtils::dataPath() {
    return UrlLoad::PackagedRoot();
}

std::string PathUtils::versionUrl() {
    return BuildSettings::Text("versionUrl");
}

std::string PathUtils::JsonSavePath() {
    return Created("/WebCache/Json/");
}

std::string PathUtils::ABPath() {
    return Created(kResCache);
}

std::string PathUtils::WebImageSavePath() {
    return Created("/WebCache/ImageCache/");
}

std::string PathUtils::JsonReadPath() {
    return "file:///" + JsonSavePath();
}

std::string PathUtils::LoadABPath() {
    // Unlike JsonReadPath, this does not create the folder.
    return "file:///" + persiPath() + kResCache;
}

std::string PathUtils::GetPlatformName(int target) {
    if (target == kIosTarget) return "IOS";
    return target == kAndroidTarget || target == kWindows64Target ? "Android" : "";
}

std::string PathUtils::GetAssetOutPath(int target) {
    if (target == kIosTarget) return AssetBundlesOutPutPath + "/IOS/";
    return target == kAndroidTarget || target == kWindowsTarget ? AssetBundlesOutPutPath + "/Android/" : "";
}
