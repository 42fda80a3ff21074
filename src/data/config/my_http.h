#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "framework/toolbox/resource_manifest.h"

/// Downloads files, one at a time, each on a thread of its own. What has arrived is kept beside the file's place, so
/// that a download that was cut goes on from there. Any thread may use it.
namespace MyHttp {

/// Of the current download, in percent.
inline std::atomic<float> progress = 0;

using ProgressCallback =
    std::function<void(const std::string& fileName, float percent, std::int64_t soFar, std::int64_t total)>;

/// Returns at once. The file goes to `fileDirectory` + `fileName`, and only if it is what `expected` says. Both
/// callbacks run on the download's thread; `endCallback` only after success, while a failure is logged.
void Download(std::string url, std::string fileDirectory, std::string fileName, Callback endCallback,
              ProgressCallback progressCallback, std::optional<ManifestEntry> expected = std::nullopt);

/// Stops the download after the piece in hand.
void Close();
/// From `Close` until the next `Download`.
bool isStop();

/// Blocks for a HEAD request. Throws when that fails or tells no length.
std::int64_t GetLength(const std::string& fileUrl);
/// How many percent of `fileName` + ".assetbundle" are on the device. `url` is the folder's.
float GetCurrentProgress(const std::string& url, const std::string& fileDirectory, const std::string& fileName);

}  // namespace MyHttp
