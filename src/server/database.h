#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// What SQLite reports when the file's pages are not what it wrote, or when the disk fails to read or write them: no
/// retry can help.
struct DamagedFile : std::runtime_error {
    explicit DamagedFile(const std::string& reason, bool isDiskFault = false)
        : std::runtime_error(reason), isDiskFault(isDiskFault) {}

    bool isDiskFault;  ///< The pages may be sound; the disk is not.
};

/// The result of a query, read a row at a time.
class Rows {
public:
    /// Moves to the next row; false after the last.
    bool Next();

    bool IsNull(int column) const;
    int Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::chrono::sys_seconds Time(int column) const;

private:
    friend class Database;
    Rows(sqlite3* connection, const char* sql);

    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, std::int64_t{value}); }
    void Bind(int index, double value);
    void Bind(int index, const std::string& value);
    void Bind(int index, std::chrono::sys_seconds value) { Bind(index, value.time_since_epoch().count()); }
    template <class T>
    void Bind(int index, const std::optional<T>& value) {
        if (value) Bind(index, *value);  // An unbound parameter is NULL.
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
};

/// SQL that was written in the source. Values reach a statement only as bound parameters.
struct Sql {
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

/// One connection to an SQLite file, for one thread at a time. Every failure throws a std::runtime_error, a
/// DamagedFile where the file is damaged or its disk fails.
class Database {
public:
    /// Refuses, before SQLite opens anything, a file that is no regular file or is cut short, or whose companions
    /// beside it are no regular files.
    explicit Database(const std::filesystem::path& file);
    /// One that is gone with its connection.
    static Database InMemory();

    template <class... Values>
    Rows Query(Sql sql, const Values&... values) {
        Rows rows(connection.get(), sql.text);
        [[maybe_unused]] int index = 0;
        (rows.Bind(++index, values), ...);
        return rows;
    }

    template <class... Values>
    void Run(Sql sql, const Values&... values) {
        Query(sql, values...).Next();
    }

    /// Runs several statements without parameters.
    void RunScript(Sql sql);

    /// From here on a commit costs one append and one sync. This writes to the file.
    void UseWriteAheadLog();
    /// Lets go of the pages that it holds, so that the next reads come from the file.
    void ForgetPages();

private:
    friend class Transaction;
    Database(const char* name, int flags);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

/// Holds the file's write lock, against other processes too. Rolls back unless it is committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    /// Returns once the changes are on the disk.
    void Commit();

private:
    Database& database;
};

}  // namespace server
