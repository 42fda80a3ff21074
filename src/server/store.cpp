/*
 * Keeps players and their reports in an SQLite file. Open examines the file before it writes to
 * it, and creates the tables when it is empty. Load puts an Account together from four tables, and
 * Save writes back what differs from the copy that was loaded. The Store's methods open no
 * transaction of their own, so the caller has to hold one around a load and its save.
 */
#include "server/store.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace server {
namespace {

// The schema stamps these two into the file's header.
constexpr int kApplicationId = 0x5a454c56;  // "ZELV"
constexpr int kSchemaVersion = 1;

// Times are seconds since 1970. account.stars repeats what the level records add up to, for the board's index.
constexpr Sql kSchema = R"(
    PRAGMA application_id = 0x5a454c56;
    PRAGMA user_version = 1;

    CREATE TABLE account (
        id INTEGER PRIMARY KEY,
        device_id TEXT NOT NULL UNIQUE,
        social_id TEXT NOT NULL,
        name TEXT NOT NULL,
        icon TEXT NOT NULL,
        gold INTEGER NOT NULL CHECK (gold >= 0),
        stamina INTEGER NOT NULL CHECK (stamina >= 0),
        refill_start INTEGER NOT NULL,
        last_level INTEGER NOT NULL,
        skin INTEGER NOT NULL,
        trail INTEGER NOT NULL,
        stars INTEGER NOT NULL);
    CREATE INDEX board ON account (stars DESC, id);

    CREATE TABLE holding (
        account INTEGER NOT NULL REFERENCES account,
        kind INTEGER NOT NULL,
        look INTEGER NOT NULL,
        since INTEGER NOT NULL,
        loan_end INTEGER,
        PRIMARY KEY (account, kind, look)) WITHOUT ROWID;

    CREATE TABLE level_record (
        account INTEGER NOT NULL REFERENCES account,
        level INTEGER NOT NULL,
        star1 INTEGER NOT NULL,
        star2 INTEGER NOT NULL,
        star3 INTEGER NOT NULL,
        best_seconds REAL,
        losses INTEGER NOT NULL,
        updated INTEGER NOT NULL,
        PRIMARY KEY (account, level)) WITHOUT ROWID;

    CREATE TABLE claim (
        account INTEGER NOT NULL REFERENCES account,
        chest INTEGER NOT NULL,
        PRIMARY KEY (account, chest)) WITHOUT ROWID;

    CREATE TABLE report (
        id INTEGER PRIMARY KEY,
        received INTEGER NOT NULL,
        kind TEXT NOT NULL,
        body TEXT NOT NULL);
)";

/// Each table's columns in their order, as "name type", with NOT NULL and PRIMARY KEY marks.
std::map<std::string, std::vector<std::string>> Tables(Database& database) {
    std::map<std::string, std::vector<std::string>> tables;
    // The join lists the columns of every table in one query. Sorting by cid keeps them in their
    // declared order, on which the comparison of the lists depends.
    Rows columns = database.Query(
        "SELECT t.name, c.name, c.type, c.\"notnull\", c.pk FROM sqlite_schema AS t, pragma_table_info(t.name) AS c "
        "WHERE t.type = 'table' ORDER BY t.name, c.cid");
    while (columns.Next()) {
        // The key mark is set for any position in the primary key. account.id becomes "id INTEGER
        // KEY", and holding.look becomes "look INTEGER NOT NULL KEY".
        tables[columns.Text(0)].push_back(fmt::format("{} {}{}{}", columns.Text(1), columns.Text(2),
                                                      columns.Int(3) ? " NOT NULL" : "", columns.Int(4) ? " KEY" : ""));
    }
    return tables;
}

/// Every statement of the store names its tables and columns, and some rely on their order: a file that lacks one
/// would fail every request that needs it, again at each retry.
void RequireTables(Database& database) {
    // The expected columns come from running kSchema in memory, so a change to the schema needs no
    // second list here. Tables that only the file has are not looked at.
    Database reference = Database::InMemory();
    reference.RunScript(kSchema);
    const auto found = Tables(database);
    for (const auto& [table, columns] : Tables(reference)) {
        const auto own = found.find(table);
        if (own == found.end()) throw std::runtime_error(fmt::format("it lacks the table {}", table));
        if (own->second == columns) continue;
        for (const std::string& column : columns) {
            // Compares the whole text, so a column with another type or mark is reported as
            // lacking too.
            if (std::ranges::find(own->second, column) == own->second.end()) {
                throw std::runtime_error(fmt::format("its table {} lacks the column {}", table, column));
            }
        }
        // Reached when every expected column is there, but the order differs or there are more of
        // them.
        throw std::runtime_error(fmt::format("its table {} has other columns than the game's", table));
    }
}

/// False for an empty database. Throws for one that something else has written, or that lacks a part.
bool HasSchema(Database& database) {
    Rows header = database.Query(
        "SELECT application_id, user_version, (SELECT count(*) FROM sqlite_schema) "
        "FROM pragma_application_id, pragma_user_version");
    header.Next();
    // No id and no tables means a new file. Tables without the id fall through to the next line
    // and count as another program's.
    if (header.Int(0) == 0 && header.Int(2) == 0) return false;
    if (header.Int(0) != kApplicationId) throw std::runtime_error("it belongs to another program");
    if (header.Int(1) != kSchemaVersion) throw std::runtime_error("it was written by another version of the game");
    RequireTables(database);
    return true;
}

/// A damaged page fails every request that reads it, again at each retry: better to say so at once. This reads the
/// whole file; the pages that it leaves in the cache are let go, for the requests' own.
void RequireIntact(Database& database) {
    std::string problem;
    try {
        // The argument stops the check at the first problem; a sound file gives the single row
        // "ok".
        Rows verdict = database.Query("PRAGMA quick_check(1)");
        verdict.Next();
        problem = verdict.Text(0);
    } catch (const DamagedFile& damage) {
        // A fault of the disk is passed on as it is. Other damage, met while the check itself was
        // reading, is worded like a problem that the check reports.
        if (damage.isDiskFault) throw;
        problem = damage.what();
    }
    if (problem != "ok") {
        // Keeps the message on one line.
        std::ranges::replace(problem, '\n', ' ');
        throw DamagedFile(fmt::format("it is damaged: {}", problem));
    }
    database.ForgetPages();
}

// The order matters: identify the file, check it, and only then switch the log mode, which already
// writes to it. The new schema is created in a transaction, so that no other process sees half of
// it.
Database Open(const std::filesystem::path& file) {
    try {
        Database database(file);
        const bool isNew = !HasSchema(database);
        if (!isNew) RequireIntact(database);  // Before anything is written.
        database.UseWriteAheadLog();
        if (isNew) {
            Transaction transaction(database);
            if (!HasSchema(database)) database.RunScript(kSchema);  // Another process may have been quicker.
            transaction.Commit();
        } else {
            // Earlier versions named a guest "Guest" and its id in English; the game names guests in the player's
            // language.
            database.Run("UPDATE account SET name = '' WHERE name = 'Guest ' || id");
        }
        return database;
    } catch (const std::exception& error) {
        // Completes the messages thrown above, which begin with "it": "Cannot open the database
        // game.db: it belongs to another program". A DamagedFile leaves here as a plain
        // runtime_error as well.
        throw std::runtime_error(fmt::format("Cannot open the database {}: {}", file.string(), error.what()));
    }
}

void LoadHoldings(Database& database, Account& account) {
    Rows rows = database.Query("SELECT kind, look, since, loan_end FROM holding WHERE account = ?", account.id);
    while (rows.Next()) {
        // The kind is stored as the enum's number, so the values of LookKind must not change while
        // files exist. The index creates the entry that the next lines fill.
        Holding& holding = account.WardrobeOf(LookKind{rows.Int(0)}).holdings[rows.Int(1)];
        holding.since = rows.Time(2);
        // NULL means that the look is owned; loanEnd then stays empty.
        if (!rows.IsNull(3)) holding.loanEnd = rows.Time(3);
    }
}

void LoadProgress(Database& database, Account& account) {
    Rows levels = database.Query(
        "SELECT level, star1, star2, star3, best_seconds, losses, updated FROM level_record WHERE account = ?",
        account.id);
    while (levels.Next()) {
        LevelRecord& record = account.levels[levels.Int(0)];
        record.stars = {levels.Int(1) != 0, levels.Int(2) != 0, levels.Int(3) != 0};
        // NULL leaves bestSeconds empty, which keeps "no time yet" apart from a time of 0.
        if (!levels.IsNull(4)) record.bestSeconds = levels.Real(4);
        record.losses = levels.Int(5);
        record.updated = levels.Time(6);
    }

    Rows claims = database.Query("SELECT chest FROM claim WHERE account = ?", account.id);
    while (claims.Next()) account.claimedChests.insert(claims.Int(0));
}

/// The nearest start of a UTF-8 character at or before `offset`, or the end. Text that is not UTF-8 is cut anywhere.
std::size_t StartOfCharacter(const std::string& text, std::size_t offset) {
    // A UTF-8 character has at most four bytes: a first one and three that continue it.
    constexpr int kLongestTail = 3;
    // Continuation bytes have the form 10xxxxxx, which the mask 0xc0 singles out.
    const auto isTail = [&](std::size_t at) { return (text[at] & 0xc0) == 0x80; };
    if (offset >= text.size()) return text.size();
    std::size_t start = offset;
    while (start > 0 && offset - start < kLongestTail && isTail(start)) --start;
    // In "aé", bytes 61 c3 a9, offset 2 falls on a9; one step back finds c3, so the result is 1
    // and the cut drops the character whole. If three steps back still show a continuation byte,
    // the text is not UTF-8 and the offset stands.
    return isTail(start) ? offset : start;
}

}  // namespace

Store::Store(const std::filesystem::path& file) : database(Open(file)) {}

std::optional<int> Store::FindPlayerId(const std::string& deviceId) {
    Rows row = database.Query("SELECT id FROM account WHERE device_id = ?", deviceId);
    return row.Next() ? std::optional(row.Int(0)) : std::nullopt;
}

int Store::CreateAccount(const std::string& deviceId, Time now) {
    // Gives 1 for the first account, since max is NULL in an empty table.
    Rows next = database.Query("SELECT coalesce(max(id), 0) + 1 FROM account");
    next.Next();
    const Account account = Account::New(next.Int(0), deviceId, now);
    // Compared with a blank account, whatever the new one has counts as changed, so its holdings
    // are written along with its row.
    Save(account, Account{});
    return account.id;
}

std::optional<Account> Store::Load(int playerId) {
    // The stars column is left out, as Save works it out anew from the account. The indices below
    // follow the order of this list.
    Rows row = database.Query(
        "SELECT device_id, social_id, name, icon, gold, stamina, refill_start, last_level, skin, trail "
        "FROM account WHERE id = ?",
        playerId);
    if (!row.Next()) return std::nullopt;
    Account account{.id = playerId,
                    .deviceId = row.Text(0),
                    .socialId = row.Text(1),
                    .name = row.Text(2),
                    .icon = row.Text(3),
                    .gold = row.Int(4),
                    .stamina = row.Int(5),
                    .refillStart = row.Time(6),
                    .lastLevel = row.Int(7),
                    .skins = {.equipped = row.Int(8)},
                    .trails = {.equipped = row.Int(9)}};
    LoadHoldings(database, account);
    LoadProgress(database, account);
    return account;
}

// `stored` has to be what the file holds now, because anything equal to it is skipped. Level
// records and claims are only added or replaced: one that is gone from `account` stays in the
// file.
void Store::Save(const Account& account, const Account& stored) {
    if (account == stored) return;
    // The values go by position, so they must follow the schema's twelve columns in order. The row
    // comes before those of the other tables, which refer to it.
    database.Run("REPLACE INTO account VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", account.id, account.deviceId,
                 account.socialId, account.name, account.icon, account.gold, account.stamina, account.refillStart,
                 account.lastLevel, account.skins.equipped, account.trails.equipped, account.Stars());

    for (const LookKind kind : {LookKind::Skin, LookKind::Trail}) {
        const Wardrobe& wardrobe = account.WardrobeOf(kind);
        // A wardrobe is written anew as a whole, since a look may have left it and replacing
        // single rows would not remove that one.
        if (wardrobe.holdings != stored.WardrobeOf(kind).holdings) SaveWardrobe(account.id, kind, wardrobe);
    }
    for (const auto& [level, record] : account.levels) {
        if (stored.levels.contains(level) && stored.levels.at(level) == record) continue;
        database.Run("REPLACE INTO level_record VALUES (?, ?, ?, ?, ?, ?, ?, ?)", account.id, level, record.stars[0],
                     record.stars[1], record.stars[2], record.bestSeconds, record.losses, record.updated);
    }
    for (const int chest : account.claimedChests) {
        // Only new claims are inserted; the primary key would reject a chest that is there
        // already.
        if (!stored.claimedChests.contains(chest)) database.Run("INSERT INTO claim VALUES (?, ?)", account.id, chest);
    }
}

void Store::SaveWardrobe(int playerId, LookKind kind, const Wardrobe& wardrobe) {
    // Clears just this kind, so the player's other wardrobe is untouched.
    database.Run("DELETE FROM holding WHERE account = ? AND kind = ?", playerId, static_cast<int>(kind));
    for (const auto& [look, holding] : wardrobe.holdings) {
        database.Run("INSERT INTO holding VALUES (?, ?, ?, ?, ?)", playerId, static_cast<int>(kind), look,
                     holding.since, holding.loanEnd);
    }
}

std::vector<BoardEntry> Store::Board() {
    std::vector<BoardEntry> board;
    // Equal stars are ranked by the lower id. The index `board` has this very order, so SQLite can
    // take the first 50 from it without sorting all accounts.
    Rows rows =
        database.Query("SELECT id, stars, name, icon FROM account ORDER BY stars DESC, id LIMIT ?", rules::kBoardSize);
    while (rows.Next()) board.push_back({rows.Int(0), rows.Int(1), rows.Text(2), rows.Text(3)});
    return board;
}

void Store::AddReport(const std::string& kind, const std::string& body, Time now) {
    // Cuts a long body at 4096 bytes, or up to three earlier, so that no character is split.
    database.Run("INSERT INTO report (received, kind, body) VALUES (?, ?, ?)", now, kind,
                 body.substr(0, StartOfCharacter(body, rules::kMaxReportBytes)));
    // Counts back from the row just inserted: after id 10,001 it deletes up to id 1 and leaves
    // 10,000 reports, and up to id 10,000 it deletes nothing. It must therefore follow the insert
    // directly.
    database.Run("DELETE FROM report WHERE id <= last_insert_rowid() - ?", rules::kReportsKept);
}

}  // namespace server
