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

/// Calls `use` with each column of a row, by name.
template <class Use>
struct EachColumn {
    template <class Field>
    EachColumn& operator()(std::string_view name, Field& field) {
        use(name, field);
        return *this;
    }

    Use use;
};

/// A row as it is read, which notes whether it has the members that it needs, each of its column's own kind.
template <class Row>
struct Checked : Row {
    void Keys(const JsonReader& key) {
        Row::Keys(key);
        for (const std::string_view name : Row::kNeeded) sound = sound && key.Member(name);
        EachColumn kinds{[&](std::string_view name, const auto& field) {
            const auto member = key.Member(name);
            sound = sound && (!member || member->IsKindOf(field));
        }};
        Row::Keys(kinds);
    }

    bool sound = true;
};

template <class Row>
struct TableFile {
    std::string version;
    std::optional<std::vector<Checked<Row>>> datas;

    void Keys(auto& key) { key("version", version)("datas", datas); }
};

/// The table, and whether each of its rows is sound as written; null unless the text is a file of it.
template <class Row>
std::pair<std::shared_ptr<Row>, bool> ReadFile(std::string_view text) {
    if (text.size() > kLargestTableFile) return {};
    auto file = ReadJson<TableFile<Row>>(text);
    if (!file || !file->datas) return {};
    auto table = std::make_shared<Row>();
    table->version = std::move(file->version);
    table->datas.reserve(file->datas->size());
    bool sound = true;
    for (Checked<Row>& row : *file->datas) {
        sound = sound && row.sound;
        table->datas.push_back(std::move(static_cast<Row&>(row)));
    }
    return {std::move(table), sound};
}

template <class Row>
bool HasIdsOfItsOwn(const Row& table) {
    std::set<int> ids;
    return std::ranges::all_of(table.datas, [&](const Row& row) { return row.id > 0 && ids.insert(row.id).second; });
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
    const auto [table, sound] = ReadFile<Row>(text);
    if (!table || !sound || table->datas.size() > Row::kMostRows || !HasIdsOfItsOwn(*table)) return nullptr;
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
