#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "framework/singleton.h"
#include "framework/toolbox/resource_manifest.h"
#include "framework/toolbox/utils.h"

/// Keeps the folder of downloaded resources in step with the resource server.
class VersionManager : public BaseClass<VersionManager> {
public:
    /// Fetches the server's manifest, then every file that is missing or different. `callback` runs only when all
    /// are there: on the last download's thread, or on the main thread when there was none. Main thread only; it
    /// takes over from an update that is still running.
    void Update(int ver, Utils::VoidDelegate callback);

    int Version() const { return version; }
    /// The server's base address, with its last "/", and the name of its manifest: both are build settings.
    std::string URL() const;
    std::string MapName() const;

    // The steps of an update. Each leads to the next.
    void ResVersionCheck();
    void DownLoadRes();
    void RecursiveDown();
    void DownLoadEnd();

    static void DownLoadStart(const std::string& fileName);
    /// Nothing shows the progress.
    static void ProgressrateCallBack(const std::string&, float, std::int64_t, std::int64_t) {}

private:
    Routine DownMap();
    std::string ServerFile(const std::string& name) const;
    void SaveManifest() const;
    /// Starts the next download or ends the update, unless a later update has taken over.
    void Continue(int update);

    std::atomic<int> version = 0;
    std::atomic<int> latestUpdate = 0;
    Routine manifestLoad;

    std::mutex mutex;  // For all below, which each download's thread reads to start the next.
    Utils::VoidDelegate LoadCallback;
    ResourceManifest mapDic;
    ResourceManifest needUpDic;
    std::vector<std::string> keys;
    std::size_t loadCount = 0;
};
