#include "data/config/tables.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "data/config/config_manager.h"
#include "data/records/json_record.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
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

template <class Row>
const ResourceColumn* ResourceNamedBy(std::string_view column) {
    const auto found = std::ranges::find(Row::kResources, column, &ResourceColumn::name);
    return found == Row::kResources.end() ? nullptr : &*found;
}

bool IsWebAddress(const ResourceColumn& column, std::string_view text) {
    return column.orWebAddress && text.starts_with("http");
}

/// Calls `use` with each column of the row that names a file, and its text.
template <class Row, class Use>
void ForEachNameOfAFile(Row& row, Use use) {
    EachColumn visit{[&](std::string_view name, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            if (const ResourceColumn* column = ResourceNamedBy<Row>(name)) use(*column, field);
        }
    }};
    row.Keys(visit);
}

/// The name of a file in its folder, with no step of a path and no fragment after a "#", such as "frog" and not
/// "../Json/StrConfig" or "frog#hand".
bool IsPlainName(std::string_view name) {
    return std::ranges::none_of(name, [](char c) { return c == '/' || c == '\\' || c == '#' || (c >= 0 && c < ' '); });
}

/// A row as it is read, which notes whether it has the members that it needs, each of its column's own kind, and a
/// plain name wherever it names a file.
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
        ForEachNameOfAFile(static_cast<Row&>(*this), [&](const ResourceColumn& column, const std::string& name) {
            sound = sound && (IsWebAddress(column, name) || IsPlainName(name));
        });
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

/// An id below 1 is no level, theme or text. An id may stand twice: `Get` finds the first row that has it.
template <class Row>
bool HasPositiveIds(const Row& table) {
    return std::ranges::all_of(table.datas, [](const Row& row) { return row.id > 0; });
}

/// The paths of the packaged files that the table names.
template <class Row>
std::set<std::string> FilesNamedBy(Row& table) {
    std::set<std::string> paths;
    for (Row& row : table.datas) {
        ForEachNameOfAFile(row, [&](const ResourceColumn& column, const std::string& name) {
            if (!name.empty() && !IsWebAddress(column, name)) paths.insert(column.folder + name);
        });
    }
    return paths;
}

/// The files that a copy of the table names and its packaged copy does not.
template <class Row>
std::vector<std::string> FilesNamedOnlyBy(Row& table, std::string_view text) {
    if constexpr (Row::kResources.empty()) {
        return {};
    } else {
        const auto file = Resources::Locate(fmt::format("Json/{}.json", Row::configName));
        const auto packaged = file ? Files::Read(*file, kLargestTableFile) : std::nullopt;
        // Most often the copy is the packaged one, cached with a line end.
        const auto body = [](std::string_view file) { return file.substr(0, file.find_last_not_of('\n') + 1); };
        if (packaged && body(text) == body(*packaged)) return {};
        std::set<std::string> own;
        if (const auto copy = packaged ? ReadFile<Row>(*packaged).first : nullptr) own = FilesNamedBy(*copy);
        std::vector<std::string> others;
        std::ranges::set_difference(FilesNamedBy(table), own, std::back_inserter(others));
        return others;
    }
}

}  // namespace

template <class Row>
void ConfigTable<Row>::Init() {
    ConfigManager::Ins().Readjson(Row::configName, Parse, 0);
}

template <class Row>
void ConfigTable<Row>::Parse(const std::string& text) {
    if (text.empty()) return;
    auto table = ReadFile<Row>(text).first;
    if (!table) return Log::Error(fmt::format("{}.json is not a file of that table", Row::configName));
    // A file that only another copy names is not taken for a broken one of the game's own: the game goes on without it.
    Resources::NamedFromOutside(Row::configName, FilesNamedOnlyBy(*table, text));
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
    if (!table || !sound || table->datas.size() > Row::kMostRows || !HasPositiveIds(*table)) return nullptr;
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
