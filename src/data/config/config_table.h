#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LevelConfig;

/// What the ten tables share. A table's type serves twice: the object read from its file holds `version` and
/// `datas`, and each element of `datas` holds the columns. Main thread only.
template <class Row>
struct ConfigTable {
    /// Asks `ConfigManager` to load the table; the text arrives in a later frame.
    static void Init();
    /// Replaces `config` and records its version. An empty text changes nothing; nor does one that is no file of
    /// this table, which is logged.
    static void Parse(const std::string& text);
    /// Null unless the text is a file of this table. Any thread may call it.
    static std::shared_ptr<const Row> Read(std::string_view text);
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
