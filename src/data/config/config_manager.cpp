/*
 * Refreshes the tables one after another, then loads them all. `Init` queues the tables' names in
 * `jsons`; `LoadJson` takes the first, `CheckVersion` reads its copy and compares versions, and
 * `Download` fetches the table when they differ. `NextTable` then drops the name and calls
 * `LoadJson` again. Once the queue is empty the tables' own load functions run, which come back
 * through `Readjson` and are counted in `loadCount`. The last load to finish runs `LoadCallback`,
 * or starts another pass if names were queued meanwhile.
 */
#include "data/config/config_manager.h"

#include <map>

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/http/http.h"
#include "data/http/http_const.h"
#include "data/records/json_record.h"
#include "data/update_manager.h"
#include "data/web/www_engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/logger.h"
#include "framework/utils/path_utils.h"

namespace {

/// As long as the other calls to the server wait before they try again.
constexpr int kNotReadyRetryMs = 3000;
/// A table may come as a text, in which each quote is escaped.
constexpr std::size_t kLongestDelivery = 2 * kLargestTableFile + 1024;

using Expected = VersionReceiveData;

struct Table {
    std::string_view name;
    void (*load)();
    std::optional<std::string> (*versionIn)(std::string_view text, const LevelConfig* levels);
    std::string Expected::*expected;  ///< Null when the version reply has no entry for it.
};

// The lambda captures nothing, so it turns into a plain function pointer and tables of different
// types fit in one array. No value means an unusable text, which stays distinct from a usable
// table whose version is empty.
template <class Row>
constexpr Table Describe(std::string Expected::*expected = nullptr) {
    const auto versionIn = [](std::string_view text, const LevelConfig* levels) {
        const auto table = Row::ReadUsable(text, levels);
        return table ? std::optional(table->version) : std::nullopt;
    };
    return {Row::configName, Row::Init, versionIn, expected};
}

// Also the order of the refresh. `LevelConfig` has to stand before `SceneConfig`, whose check
// looks its levels up in `levelsAtHand`; the other way round, a first pass would have no levels
// yet and would refuse any theme.
constexpr Table kTables[] = {
    Describe<StrConfig>(&Expected::strConfig),
    Describe<ClearanceConfig>(&Expected::clearanceConfig),
    Describe<CharacterConfig>(&Expected::characterConfig),
    Describe<LevelConfig>(&Expected::levelConfig),
    Describe<SceneConfig>(&Expected::sceneConfig),
    Describe<RewardConfig>(&Expected::rewardConfig),
    Describe<SmearConfig>(),
    Describe<SystemConfig>(&Expected::systemConfig),
    Describe<GuideConfig>(&Expected::guideConfig),
    Describe<TurnTableConfig>(),
};

const Table* Find(std::string_view name) {
    const Table* table = std::ranges::find(kTables, name, &Table::name);
    return table == std::end(kTables) ? nullptr : table;
}

/// None unless the text is a file of that table that the game can use, naming only these levels.
std::optional<std::string> VersionIn(std::string_view name, std::string_view text, const LevelConfig* levels) {
    const Table* table = Find(name);
    return table ? table->versionIn(text, levels) : std::nullopt;
}

std::string PackagedUrl(std::string_view name) {
    return fmt::format("{}Json/{}.json", PathUtils::dataPath(), name);
}

// Must lead to the folder of `PathUtils::JsonSavePath()`, where `LoadJson` has the file stored, or
// the checks would read another file than the one written.
std::string CachedUrl(std::string_view name) {
    return fmt::format("{}{}.json", PathUtils::JsonReadPath(), name);
}

bool Store(const std::string& file, const std::string& text) {
    try {
        // `FilesNamedOnlyBy` leaves this line end out when it compares a cached copy with the
        // packaged one.
        Files::Write(file, text + '\n');
        return true;
    } catch (const std::exception& error) {
        Log::Warning(error.what());
        return false;
    }
}

/// The reply to a download; whatever is missing or unreadable in it is empty.
struct Delivery {
    static Delivery Read(std::string_view text) {
        Delivery delivery;
        // The limit is 2 * 1,048,576 + 1024 = 2,098,176 bytes, so a table of the greatest size
        // passes even if escaping doubles it.
        if (text.size() > kLongestDelivery) return {};
        try {
            JsonReader::Parse(text, [&](const JsonReader& reply) {
                reply("code", delivery.code);
                if (const auto data = reply.Member("data")) delivery.file = data->Written();
            });
        } catch (const UnreadableJson&) {
            return {};
        }
        return delivery;
    }

    /// Here any other code means success.
    bool NotReady() const { return code == "0"; }

    std::string code;
    std::string file;
};

}  // namespace

// During a refresh the names are only added to the queue: with 4 tables left it grows to 14, and
// the pass works through them all before it loads anything. While counted loads run, the last of
// them starts the new pass.
void ConfigManager::Init(Callback action) {
    LoadCallback = std::move(action);
    for (const Table& table : kTables) jsons.emplace_back(table.name);
    if (!refreshing && loadCount <= 0) RefreshAndLoad();
}

void ConfigManager::RefreshAndLoad() {
    refreshing = true;
    LoadJson([this] {
        refreshing = false;
        for (const Table& table : kTables) table.load();
    });
}

void ConfigManager::LoadJson(Callback action) {
    if (jsons.empty()) return action();
    const std::string name = jsons.front();
    const std::string cached = PathUtils::JsonSavePath() + name + ".json";
    std::error_code ignored;
    // An error from `exists` counts as a missing file, which selects the packaged copy.
    CheckVersion(name, GetVersion(name), std::move(action), cached, !std::filesystem::exists(cached, ignored));
}

void ConfigManager::CheckVersion(const std::string& fileName, std::string version, Callback action,
                                 std::string jsonfile, bool isLocal) {
    // Holds copies of the arguments, since the text may arrive after this call has returned. The
    // second try sets `isLocal` and so cannot branch here again: a table is read at most twice per
    // check.
    const auto compare = [=, this](const std::string& text) {
        const auto found = VersionIn(fileName, text, levelsAtHand.get());
        if (!found && !isLocal) {
            Log::Warning(jsonfile + " is no usable file of its table; the packaged copy takes its place");
            return CheckVersion(fileName, version, action, jsonfile, /*isLocal=*/true);
        }
        if (isLocal) CachePackagedCopy(fileName, jsonfile, text);
        KeepAtHand(fileName, text);
        // No value equals no version, so a packaged copy that is itself unusable leads to a
        // download.
        found == version ? NextTable(action) : Download(fileName, jsonfile, action);
    };
    ReadjsonFromLoacl(fileName, compare, isLocal);
}

void ConfigManager::CachePackagedCopy(const std::string& fileName, const std::string& jsonfile,
                                      const std::string& text) {
    // `Readjson` consults `uncached`, so a table whose cached file could not be written is loaded
    // from the package, not from a missing or stale file.
    if (Store(jsonfile, text)) {
        uncached.erase(fileName);
    } else {
        uncached.insert(fileName);
    }
}

// The reply's code decides. With "0" the same table is tried again after 3000 ms, its name still
// being first in `jsons`. An empty code, as after a failed request or an unreadable reply, leaves
// the copy at hand. With any other code the file is stored if it passes the check. The callback
// shares ownership of `levels`, so they stay alive even if `levelsAtHand` is replaced meanwhile.
void ConfigManager::Download(const std::string& fileName, const std::string& jsonfile, Callback action) {
    ClientCore::HTTP::Ins().HttpAsyncGet(
        HTTPConst::getres + fileName, [=, this, levels = levelsAtHand](const std::optional<std::string>& text) {
            Log::Info(fileName + "::" + text.value_or(""));
            const Delivery delivery = Delivery::Read(text.value_or(""));
            if (delivery.NotReady()) {
                TimerManager::Ins().SetOnceTimer(kNotReadyRetryMs, [=, this] { LoadJson(action); });
                return;
            }

            bool stored = false;
            if (!delivery.code.empty() && VersionIn(fileName, delivery.file, levels.get())) {
                stored = Store(jsonfile, delivery.file);
            } else {
                Log::Warning(fmt::format("No usable download of {}; the copy at hand stays", fileName));
            }
            // `jsons` and `levelsAtHand` belong to the main thread. Levels are noted only if their
            // file was stored, since themes must be checked against what is kept.
            RunOnMainThread([=, this] {
                if (stored) KeepAtHand(fileName, delivery.file);
                NextTable(action);
            });
        });
}

void ConfigManager::KeepAtHand(std::string_view fileName, std::string_view text) {
    if (fileName == LevelConfig::configName) levelsAtHand = LevelConfig::Read(text);
}

void ConfigManager::NextTable(Callback action) {
    if (!jsons.empty()) jsons.pop_front();
    LoadJson(std::move(action));
}

std::string ConfigManager::GetVersion(std::string_view conName) {
    const Table* table = Find(conName);
    const auto reply = UpdateManager::Ins().verData();
    // `expected` points to a member of the reply's data, so it can pick the version only once both
    // are known to be there.
    return table && table->expected && reply && reply->data ? (*reply->data).*table->expected : "";
}

std::string ConfigManager::GetResName(std::string_view conName) {
    static const std::map<std::string_view, std::string> kNames = {
        {"TaskConfig", "mission"},
        {"AbilityConfig", "ability"},
        {"RankingConfig", "ranking"},
        {"PropConfig", "prop"},
        {"StrConfig", "localinfo"},
        {"QuestionConfig", "questions"},
        {"AchievementConfig", "achievement"},
    };
    const auto name = kNames.find(conName);
    return name == kNames.end() ? "" : name->second;
}

void ConfigManager::Readjson(std::string_view fileName, TextAction action, int local) {
    ++loadCount;
    const bool packaged = local == 1 || userLocalConfig || uncached.contains(fileName);
    WWWLoad(packaged ? PackagedUrl(fileName) : CachedUrl(fileName), std::move(action));
}

void ConfigManager::ReadjsonFromLoacl(std::string_view fileName, TextAction action, int local) {
    const std::string url = local == 1 ? PackagedUrl(fileName) : CachedUrl(fileName);
    if (local != 1) Log::Info(url);
    WWWLoadLocal(url, std::move(action));
}

void ConfigManager::WWWLoad(const std::string& path, TextAction action) {
    WWWLoadLocal(path, [=, this](const std::string& text) {
        Guarded([&] { action(text); });
        // Lowered after the action, so that a load which the action starts is counted first: the
        // count goes 1, 2, 1, and `LoadCallback` waits for the second load.
        --loadCount;
        Logger::LogUI(fmt::format("Readjson:{}   www--{}", path.substr(path.rfind('/') + 1), loadCount));
        if (loadCount > 0 || refreshing) return;
        // `Init` was called while these loads ran.
        if (!jsons.empty()) return RefreshAndLoad();
        // A copy, since it may call `Init`.
        if (const Callback done = LoadCallback) done();
    });
}

// A failed read reaches `action` as the empty text. So the count in `WWWLoad` still falls, and
// `CheckVersion` turns to the packaged copy.
void ConfigManager::WWWLoadLocal(const std::string& path, TextAction action) {
    WWWEngine::Ins().LoadTextStr(
        path, action, [action] { action(""); }, kLargestTableFile);
}
