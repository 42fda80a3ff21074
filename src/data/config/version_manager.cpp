/*
 * Brings the resource folder in line with the server's manifest, each step calling the next:
 * DownMap loads the manifest, ResVersionCheck compares it with the saved copy and the files on
 * disk, DownLoadRes saves it, and Continue starts one download, whose completion calls Continue
 * again. The steps run partly on download threads, so they share the list of names and the
 * position in it under the mutex.
 */
#include "data/config/version_manager.h"

#include <fmt/format.h>

#include "data/config/my_http.h"
#include "data/config/partial_file.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/net/url_load.h"
#include "framework/build_settings.h"
#include "framework/coroutiner.h"
#include "framework/toolbox/file_utils.h"
#include "framework/utils/path_utils.h"

namespace fs = std::filesystem;

namespace {

std::string LocalManifest() {
    return PathUtils::ABPath() + "/" + ResourceManifest::kFileName;
}

/// Without the names that would leave the folder, or take the place of another file's partial download.
ResourceManifest Accepted(const ResourceManifest& offered) {
    const std::string folder = PathUtils::ABPath();
    ResourceManifest accepted;
    for (const auto& [name, entry] : offered) {
        // An empty name passes. The folder itself is no regular file, so IsComplete fails for it
        // and it lands in keys each time; SaveManifest and Continue step over it.
        const bool leaves = !name.empty() && !Files::Inside(folder, name);
        const bool collides = name.ends_with(PartialFile::kSuffix) && offered.Find(name.substr(0, name.rfind('.')));
        if (leaves || collides) {
            Log::Error("DownMap refused name:" + name);
        } else {
            accepted.Add(name, entry);
        }
    }
    return accepted;
}

bool IsComplete(const std::string& file, const ManifestEntry& entry) {
    // Sizes are compared as text: a file of 1024 bytes needs exactly "1024". The test for a
    // regular file comes first because file_size throws when the file is missing.
    return fs::is_regular_file(file) && std::to_string(fs::file_size(file)) == entry.size &&
           !fs::exists(file + PartialFile::kSuffix);
}

}  // namespace

void VersionManager::Update(int ver, Utils::VoidDelegate callback) {
    version = ver;
    {
        const std::scoped_lock lock(mutex);
        // Continue compares this number under the same mutex. Once it is 2, a download that ends
        // with Continue(1) returns without moving loadCount or starting another.
        ++latestUpdate;
        LoadCallback = std::move(callback);
    }
    manifestLoad.Stop();
    manifestLoad = Coroutiner::Start(DownMap());
}

std::string VersionManager::URL() const {
    return BuildSettings::Text("resourceUrl");
}

std::string VersionManager::MapName() const {
    return BuildSettings::Text("resourceManifest");
}

std::string VersionManager::ServerFile(const std::string& name) const {
    return URL() + PathUtils::platName + "/" + name;
}

Routine VersionManager::DownMap() {
    const std::string url = ServerFile(MapName());
    Log::Info("DownMap url:" + url);
    const UrlLoad load(url);
    co_await load.Finished();
    if (!load.Error().empty()) {
        Log::Error("DownMap error:" + load.Error());
        co_return;
    }
    {
        const std::scoped_lock lock(mutex);
        mapDic = Accepted(ResourceManifest::Parse(load.Text()));
    }
    ResVersionCheck();
}

void VersionManager::ResVersionCheck() {
    const std::string folder = PathUtils::ABPath();
    const ResourceManifest local = FileUtils::ReadMD5File(LocalManifest());
    {
        const std::scoped_lock lock(mutex);
        needUpDic = {};
        keys.clear();
        for (const auto& [name, entry] : mapDic) {
            const ManifestEntry* known = local.Find(name);
            if (known && *known == entry && IsComplete(folder + name, entry)) continue;
            keys.push_back(name);
            // Filled together with keys, so that Continue may dereference what Find returns for
            // each key.
            needUpDic.Add(name, entry);
        }
    }
    DownLoadRes();
}

void VersionManager::DownLoadRes() {
    std::unique_lock lock(mutex);
    Log::Info(fmt::format("DownLoadRes : needupdate  {} file", keys.size()));
    if (keys.empty()) {
        const Utils::VoidDelegate callback = LoadCallback;
        // The mutex is not recursive, and a callback that calls Update would lock it again.
        lock.unlock();
        Utils::TriggerEvent(callback);
        return;
    }
    SaveManifest();
    loadCount = 0;
    lock.unlock();
    RecursiveDown();
}

void VersionManager::SaveManifest() const {
    try {
        // From here on the manifest cannot tell an old file from its new version of the same size. The partial
        // download, begun now and gone only when the file is in place, can.
        for (const std::string& name : keys) {
            if (!name.empty()) PartialFile(PathUtils::ABPath() + name);
        }
        Log::Info("XmlDoc.Save:" + LocalManifest());
        // Written after the loop, so that an exception there leaves the saved manifest as it was
        // and the next check still sees the differences.
        Files::Write(LocalManifest(), mapDic.Xml());
    } catch (const std::exception& error) {
        Log::Error(error.what());
        throw;
    }
}

void VersionManager::RecursiveDown() {
    Continue(latestUpdate);
}

void VersionManager::Continue(int update) {
    std::unique_lock lock(mutex);
    if (update != latestUpdate) return;
    while (loadCount < keys.size()) {
        // The position moves on before the download begins, so that its completion takes the next
        // name. With three keys, the fourth call finds loadCount at 3 and ends the update.
        const std::string& name = keys[loadCount++];
        Log::Info("RecursiveDown key :" + name);
        if (name.empty()) continue;
        MyHttp::Download(
            ServerFile(name), PathUtils::ABPath(), name, [this, update] { Continue(update); }, ProgressrateCallBack,
            *needUpDic.Find(name));
        // The lock is still held, which keeps name, a reference into keys, valid.
        return DownLoadStart(name);
    }
    lock.unlock();
    DownLoadEnd();
}

void VersionManager::DownLoadEnd() {
    Log::Info("DownLoadEnd");
    std::unique_lock lock(mutex);
    const Utils::VoidDelegate callback = LoadCallback;
    lock.unlock();
    Utils::TriggerEvent(callback);
}

void VersionManager::DownLoadStart(const std::string& fileName) {
    Log::Info("DownLoadStart:" + fileName);
}
