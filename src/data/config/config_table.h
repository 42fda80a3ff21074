#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LevelConfig;

/// The longest file of a table that the game reads: some sixty times the longest that it ships (the texts, 18 KB), and
/// short enough to read within a frame or two.
constexpr std::size_t kLargestTableFile = 1 << 20;

/// A column whose text names a packaged file in a folder of its own. The name is plain: no path, no fragment.
struct ResourceColumn {
    std::string_view name;
    /// Where the file is.
    const std::string& folder;
    /// Whether the text may also be a web address, which begins with "http".
    bool orWebAddress = false;
};

/// What the ten tables share. A table's type serves twice: the object read from its file holds `version` and
/// `datas`, and each element of `datas` holds the columns. Main thread only.
template <class Row>
struct ConfigTable {
    /// Asks `ConfigManager` to load the table; the text arrives in a later frame.
    static void Init();
    /// Replaces `config` and records its version. An empty text changes nothing; nor does one that is no file of
    /// this table, which is logged.
    static void Parse(const std::string& text);
    /// Null unless the text is a file of this table, no longer than `kLargestTableFile`. Any thread may call it.
    static std::shared_ptr<const Row> Read(std::string_view text);
    /// Null unless the text is also a table that the game can use: no more rows than `Row::kMostRows`, each with a
    /// positive id, the members `Row::kNeeded`, every member of its column's own kind, a plain name in each of
    /// `Row::kResources`, and usable by `Row::IsUsableRow`; naming only levels that are rows of `levels`. Any thread
    /// may call it.
    static std::shared_ptr<const Row> ReadUsable(std::string_view text, const LevelConfig* levels);

    // What a table may ask beyond this.
    /// Most tables are bound by the length of their file alone.
    static constexpr std::size_t kMostRows = std::numeric_limits<std::size_t>::max();
    /// The members that a row needs, where the zero value of a missing one would pass.
    static constexpr std::array<std::string_view, 0> kNeeded{};
    /// The columns that name packaged files.
    static constexpr std::array<ResourceColumn, 0> kResources{};
    bool IsUsableRow() const { return true; }
    /// Whether every level that the table names is a row of `levels`; most tables name none.
    bool NamesOnlyLevelsOf(const LevelConfig* /*levels*/) const { return true; }

    /// The first row with that id, or null. It stays valid when the table is loaded again.
    static std::shared_ptr<const Row> Get(int id) {
        const auto row = std::ranges::find(Rows(), id, &Row::id);
        return row == Rows().end() ? nullptr : std::shared_ptr<const Row>(config, &*row);
    }
    /// In file order; empty while the table is not loaded. Valid until it is loaded again.
    static std::span<const Row> Rows() { return config ? config->datas : std::span<const Row>(); }

    /// Null until the first load.
    static inline std::shared_ptr<const Row> config;

    std::string version;
    std::vector<Row> datas;
};
