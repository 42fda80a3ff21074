/*
 * Reads the settings and tables once, at construction, and then only answers lookups. Each table's
 * text is kept as it was read, and the columns that the server's rules need are also parsed into
 * looks, levels and chests. The order of reading matters: ClearanceConfig tells which conditions
 * LevelConfig's stars can be checked for, and SceneConfig gives the level range for RewardConfig's
 * chests. A bad file stops the construction, while an unknown id in a later lookup is a Refusal.
 */
#include "server/catalog.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/refusal.h"

namespace server {
namespace {

using Json = nlohmann::json;

constexpr int kWonFromChest = 6;  // A look's getType.
constexpr int kGoldChest = 1;     // A chest's type; any other is the id of a skin.
constexpr int kTimeLimit = 1;     // A ClearanceConfig row's clearanceType.

/// Hands the file's JSON and text to `use`, and puts the file's name on whatever goes wrong.
void ReadJson(const std::filesystem::path& file, const std::function<void(const Json&, const std::string&)>& use) {
    try {
        std::ifstream stream(file, std::ios::binary);
        if (!stream) throw std::runtime_error("the file cannot be opened");
        const std::string text(std::istreambuf_iterator<char>(stream), {});
        // Runs inside the try block, so that an error in a single row also names its file.
        use(Json::parse(text), text);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), error.what()));
    }
}

/// A version may be written as a text or as a number.
std::string VersionOf(const Json& file) {
    const Json& version = file.at("version");
    // dump would keep the quotation marks around a text, while a number such as 12 simply becomes
    // "12".
    return version.is_string() ? version.get<std::string>() : version.dump();
}

/// A column that holds "1,20" or "[1,20]".
std::pair<int, int> RangeOf(const Json& row, const char* column) {
    std::istringstream stream(row.at(column).get<std::string>());
    // Only an opening bracket needs skipping; reading stops after the second number, so a closing
    // one is not looked at. "[1,20]" and "1,20" both give 1 and 20.
    if ((stream >> std::ws).peek() == '[') stream.ignore();
    std::pair<int, int> range;
    char comma = 0;
    if (!(stream >> range.first >> comma >> range.second) || comma != ',') {
        throw std::runtime_error(fmt::format("\"{}\" is not a list of two numbers", column));
    }
    return range;
}

int AmountOf(const Json& row, const char* column) {
    // A missing column counts as 0. A negative amount is refused at loading, since a price below 0
    // would make Account::Pay add gold.
    const int amount = row.value(column, 0);
    if (amount < 0) throw std::runtime_error(fmt::format("\"{}\" is negative", column));
    return amount;
}

Look ReadLook(LookKind kind, const Json& row) {
    return {.kind = kind,
            .id = row.at("id"),
            .price = AmountOf(row, "spend"),
            .isForSale =
                row.value("isshop", false) && !row.value("hide", false) && row.value("getType", 0) != kWonFromChest};
}

Chest ReadChest(const Json& row, std::pair<int, int> levels) {
    Chest chest{row.at("id"), AmountOf(row, "condition"), levels.first, levels.second};
    // One column holds both meanings: type 1 with a count of 200 gives 200 gold, while type 7
    // gives skin 7 and leaves the count unread.
    if (const int type = row.at("type"); type == kGoldChest) {
        chest.gold = AmountOf(row, "count");
    } else {
        chest.skin = type;
    }
    return chest;
}

/// A star's condition is {ClearanceConfig id, value}. A row without one has nothing to check.
std::optional<int> TimeLimitOf(const Json& row, const char* column, const std::set<int>& timeConditions) {
    const auto condition = row.find(column);
    if (condition == row.end()) return std::nullopt;
    // A column that is present must be well formed, and even a JSON null is an error here. The
    // array and size tests come first because at() throws without them, with a message that lacks
    // the column.
    if (!condition->is_array() || condition->size() < 2 || !condition->at(0).is_number_integer() ||
        !condition->at(1).is_number_integer()) {
        throw std::runtime_error(fmt::format("\"{}\" is not a condition and its value", column));
    }
    // No limit means that RequireEarned accepts the star at any time. If 3 is a time condition,
    // [3, 45] gives 45; if it is not, the 45 is ignored.
    if (!timeConditions.contains(condition->at(0).get<int>())) return std::nullopt;
    return condition->at(1).get<int>();
}

}  // namespace

void Level::RequireEarned(const std::array<bool, 3>& stars, double seconds) const {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0)) throw Refusal(Code::NotAllowed, "\"times\" must be a positive number of seconds");
    // Starts at 1 because the win itself has no limit, hence the shifted index. With limits of 60
    // and 45, a time of 50.5 allows the second star but not the third; a time equal to the limit
    // passes.
    for (std::size_t star = 1; star < stars.size(); ++star) {
        const std::optional<int>& limit = timeLimits[star - 1];
        if (stars[star] && limit && seconds > *limit) {
            throw Refusal(Code::NotAllowed, fmt::format("star {} of level {} asks for {} s at most, not {} s", star + 1,
                                                        id, *limit, seconds));
        }
    }
}

std::string Look::Title() const {
    return fmt::format("{} {}", kind == LookKind::Skin ? "skin" : "trail", id);
}

Catalog::Catalog(const std::filesystem::path& assets) {
    ReadJson(assets / "settings.json", [&](const Json& settings, const std::string&) {
        salt = settings.at("salt");
        gameVersion = VersionOf(settings);
    });

    const auto readTable = [&](const std::string& name, const std::function<void(const Json&)>& readRow = {}) {
        ReadJson(assets / "Json" / (name + ".json"), [&](const Json& table, const std::string& text) {
            tables[name] = {VersionOf(table), text};
            // A table without a row reader is only parsed for its version, so its "datas" may be
            // missing.
            if (!readRow) return;
            for (const Json& row : table.at("datas")) readRow(row);
        });
    };
    // Of two rows with one id the first counts, as in the client.
    const auto addLook = [&](const Look& look) { looks.emplace(std::pair{look.kind, look.id}, look); };
    readTable("CharacterConfig", [&](const Json& row) { addLook(ReadLook(LookKind::Skin, row)); });
    readTable("SmearConfig", [&](const Json& row) { addLook(ReadLook(LookKind::Trail, row)); });
    // Has to be filled before LevelConfig is read, or every time limit would be dropped without an
    // error.
    std::set<int> timeConditions;
    readTable("ClearanceConfig", [&](const Json& row) {
        if (row.value("clearanceType", 0) == kTimeLimit) timeConditions.insert(row.at("id").get<int>());
    });
    // Of two rows with one id the first counts, as in the client.
    readTable("LevelConfig", [&](const Json& row) {
        const int id = row.at("id");
        levels.emplace(
            id,
            Level{id, {TimeLimitOf(row, "twoStar", timeConditions), TimeLimitOf(row, "threeStar", timeConditions)}});
    });

    std::map<int, std::pair<int, int>> levelsOfChest;
    readTable("SceneConfig", [&](const Json& row) {
        const auto [first, last] = RangeOf(row, "rewards");
        // Rewards "4,6" with level "1,20" give chests 4, 5 and 6 the levels 1 to 20. If two themes
        // name one chest, the first keeps it.
        for (int id = first; id <= last; ++id) levelsOfChest.emplace(id, RangeOf(row, "level"));
    });
    readTable("RewardConfig", [&](const Json& row) {
        const auto theme = levelsOfChest.find(row.at("id").get<int>());
        // A reward that no theme lists is left out, so GetChest refuses its id.
        if (theme != levelsOfChest.end()) chests.emplace(theme->first, ReadChest(row, theme->second));
    });

    for (const char* name : {"StrConfig", "SystemConfig", "GuideConfig", "TurnTableConfig"}) {
        readTable(name);
    }
}

const Look& Catalog::GetLook(LookKind kind, int id) const {
    const auto found = looks.find({kind, id});
    if (found == looks.end()) throw Refusal(Code::BadRequest, "unknown " + Look{kind, id}.Title());
    // The reference stays valid as long as the catalog lives, since nothing changes the map after
    // construction.
    return found->second;
}

const Chest& Catalog::GetChest(int id) const {
    const auto found = chests.find(id);
    if (found == chests.end()) throw Refusal(Code::BadRequest, fmt::format("unknown chest {}", id));
    return found->second;
}

const Level& Catalog::GetLevel(int id) const {
    const auto found = levels.find(id);
    if (found == levels.end()) throw Refusal(Code::BadRequest, fmt::format("unknown level {}", id));
    return found->second;
}

}  // namespace server
