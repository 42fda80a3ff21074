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

template <class Row>
struct TableFile {
    std::string version;
    std::optional<std::vector<Row>> datas;

    void Keys(auto& key) { key("version", version)("datas", datas); }
};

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
    auto file = ReadJson<TableFile<Row>>(text);
    if (!file || !file->datas) return nullptr;
    auto table = std::make_shared<Row>();
    table->version = std::move(file->version);
    table->datas = std::move(*file->datas);
    return table;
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
