#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "framework/singleton.h"

struct LevelConfig;

/// Brings the cached tables up to the versions that the server expects, then loads all ten. A copy is usable when it
/// reads as a table that the game can use (`ConfigTable::ReadUsable`), naming no level that the levels at hand lack.
/// When a download fails or is unusable the copy at hand stays, and an unusable cached copy gives way to the packaged
/// one. Main thread only.
class ConfigManager : public BaseClass<ConfigManager> {
public:
    /// Gets the empty text for a file that cannot be read.
    using TextAction = std::function<void(const std::string& text)>;

    /// Refreshes and loads the tables, then runs `action`. A call during a pass takes that pass over: only the newer
    /// action runs.
    void Init(Callback action);

    /// Refreshes the tables in `jsons` one by one, then runs `action`.
    void LoadJson(Callback action);
    /// Reads a table's packaged copy or its cached `jsonfile`, downloads the table unless that has `version`, and goes
    /// on with `LoadJson(action)`.
    void CheckVersion(const std::string& fileName, std::string version, Callback action, std::string jsonfile,
                      bool isLocal);
    /// What the last version reply expects of a table; empty without a reply or an entry.
    static std::string GetVersion(std::string_view conName);
    /// The server's name for a table of an older game.
    static std::string GetResName(std::string_view conName);

    /// One load that counts towards `LoadCallback`, from the packaged copy when `local` is 1 or `userLocalConfig`.
    void Readjson(std::string_view fileName, TextAction action, int local);
    /// A read that does not count, from the packaged copy when `local` is 1.
    static void ReadjsonFromLoacl(std::string_view fileName, TextAction action, int local);
    void WWWLoad(const std::string& path, TextAction action);
    static void WWWLoadLocal(const std::string& path, TextAction action);

    /// Loads the packaged copies, whatever the cache holds.
    bool userLocalConfig = false;
    /// Loads started and not yet finished.
    int loadCount = 0;
    Callback LoadCallback;
    /// The tables still to be refreshed; the first is in hand.
    std::deque<std::string> jsons;

private:
    void RefreshAndLoad();
    void CachePackagedCopy(const std::string& fileName, const std::string& jsonfile, const std::string& text);
    void Download(const std::string& fileName, const std::string& jsonfile, Callback action);
    void NextTable(Callback action);
    /// Notes what a table's copy at hand holds that a later table's check needs.
    void KeepAtHand(std::string_view fileName, std::string_view text);

    bool refreshing = false;
    /// The tables whose cached file cannot be written; they are loaded from their packaged copies.
    std::set<std::string, std::less<>> uncached;
    /// The levels that this pass keeps, which the themes may name. The levels come before the themes.
    std::shared_ptr<const LevelConfig> levelsAtHand;
};
