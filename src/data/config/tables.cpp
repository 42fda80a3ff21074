#include "data/config/tables.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "data/config/config_manager.h"
#include "data/records/json_record.h"
#include "engine/core/log.h"
#include "engine/device/settings_store.h"
#include "framework/utils/str_utils.h"

namespace {

/// A row as it is read, which notes whether it has the members that it needs.
template <class Row>
struct Checked : Row {
    void Keys(const JsonReader& key) {
        Row::Keys(key);
        for (const std::string_view name : Row::kNeeded) complete = complete && key.Member(name);
    }

    bool complete = true;
};

template <class Row>
struct TableFile {
    std::string version;
    std::optional<std::vector<Checked<Row>>> datas;

    void Keys(auto& key) { key("version", version)("datas", datas); }
};

/// The table, and whether each of its rows has the members that it needs; null unless the text is a file of it.
template <class Row>
std::pair<std::shared_ptr<Row>, bool> ReadFile(std::string_view text) {
    if (text.size() > kLargestTableFile) return {};
    auto file = ReadJson<TableFile<Row>>(text);
    if (!file || !file->datas) return {};
    auto table = std::make_shared<Row>();
    table->version = std::move(file->version);
    table->datas.reserve(file->datas->size());
    bool complete = true;
    for (Checked<Row>& row : *file->datas) {
        complete = complete && row.complete;
        table->datas.push_back(std::move(static_cast<Row&>(row)));
    }
    return {std::move(table), complete};
}

}  // namespace

template <class Row>
void ConfigTable<Row>::Init() {
    ConfigManager::Ins().Readjson(Row::configName, Parse, 0);
}

template <class Row>
void ConfigTable<Row>::Parse(const std::string& text) {
    if (text.empty()) return;
    auto table = Read(text);
    if (!table) return Log::Error(fmt::format("{}.json is not a file of that table", Row::configName));
    config = std::move(table);
    SettingsStore::SetString(fmt::format("zelvane_{}", Row::configName), config->version);
}

template <class Row>
std::shared_ptr<const Row> ConfigTable<Row>::Read(std::string_view text) {
    return ReadFile<Row>(text).first;
}

template <class Row>
std::shared_ptr<const Row> ConfigTable<Row>::ReadUsable(std::string_view text, const LevelConfig* levels) {
    const auto [table, complete] = ReadFile<Row>(text);
    if (!table || !complete || table->datas.size() > Row::kMostRows) return nullptr;
    const bool usable = std::ranges::all_of(table->datas, &Row::IsUsableRow) && table->NamesOnlyLevelsOf(levels);
    return usable ? table : nullptr;
}

bool SceneConfig::NamesOnlyLevelsOf(const LevelConfig* levels) const {
    std::set<std::int64_t> known;
    if (levels) {
        for (const LevelConfig& row : levels->datas) known.insert(row.id);
    }
    return std::ranges::all_of(datas, [&](const SceneConfig& theme) {
        std::vector<int> range;
        try {
            range = StrUtils::GetIntArr(theme.level);
        } catch (const std::invalid_argument&) {
            return false;
        }
        if (range.size() != 2 || range[0] > range[1]) return false;
        // Checked first, so that a range of billions costs nothing.
        if (std::int64_t{range[1]} - range[0] >= std::ssize(known)) return false;
        for (std::int64_t level = range[0]; level <= range[1]; ++level) {
            if (!known.contains(level)) return false;
        }
        return true;
    });
}

template struct ConfigTable<StrConfig>;
template struct ConfigTable<ClearanceConfig>;
template struct ConfigTable<CharacterConfig>;
template struct ConfigTable<LevelConfig>;
template struct ConfigTable<SceneConfig>;
template struct ConfigTable<RewardConfig>;
template struct ConfigTable<SmearConfig>;
template struct ConfigTable<SystemConfig>;
template struct ConfigTable<GuideConfig>;
template struct ConfigTable<TurnTableConfig>;
