#include "server/database.h"

#include <stdexcept>
#include <thread>

#include <sqlite3.h>

namespace server {
namespace {

using namespace std::chrono_literals;

/// How long to wait for another process's transaction; less than the client waits for a reply.
constexpr std::chrono::milliseconds kLockPatience = 4s;

void Check(int result, sqlite3* connection) {
    if (result == SQLITE_OK) return;
    const int kind = result & 0xff;  // Without the extended part.
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) throw DamagedFile(sqlite3_errmsg(connection));
    // A disk that failed a read or a write: the call's change is lost, and so would every later one be. A full disk
    // is no such fault: its calls fail until there is room again, and then succeed.
    if (kind == SQLITE_IOERR) throw DamagedFile(sqlite3_errmsg(connection), true);
    throw std::runtime_error(sqlite3_errmsg(connection));
}

void Check(int result, sqlite3_stmt* statement) {
    Check(result, sqlite3_db_handle(statement));
}

/// Absolute, because SQLite gives some relative names (":memory:", "file:...") a meaning of its own. Makes the
/// folders that are missing.
std::string NameOf(const std::filesystem::path& file) {
    const std::filesystem::path path = std::filesystem::absolute(file);
    std::filesystem::create_directories(path.parent_path());
    return path;
}

}  // namespace

Rows::Rows(sqlite3* connection, const char* sql) : statement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr), connection);
    statement.reset(prepared);
}

bool Rows::Next() {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result, statement.get());
    return result == SQLITE_ROW;
}

bool Rows::IsNull(int column) const {
    return sqlite3_column_type(statement.get(), column) == SQLITE_NULL;
}

int Rows::Int(int column) const {
    return sqlite3_column_int(statement.get(), column);
}

double Rows::Real(int column) const {
    return sqlite3_column_double(statement.get(), column);
}

std::string Rows::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement.get(), column);
    return {text, text + sqlite3_column_bytes(statement.get(), column)};
}

std::chrono::sys_seconds Rows::Time(int column) const {
    return std::chrono::sys_seconds{std::chrono::seconds{sqlite3_column_int64(statement.get(), column)}};
}

void Rows::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement.get(), index, value), statement.get());
}

void Rows::Bind(int index, double value) {
    Check(sqlite3_bind_double(statement.get(), index, value), statement.get());
}

void Rows::Bind(int index, const std::string& value) {
    Check(sqlite3_bind_text64(statement.get(), index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          statement.get());
}

Database::Database(const char* name, int flags) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(name, &opened, flags, nullptr);
    connection.reset(opened);
    Check(result, opened);
}

Database::Database(const std::filesystem::path& file)
    : Database(NameOf(file).c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3* opened = connection.get();
    if (sqlite3_db_readonly(opened, "main") == 1) throw std::runtime_error("the file is read-only");
    sqlite3_busy_timeout(opened, kLockPatience.count());
    RunScript("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

Database Database::InMemory() {
    return Database(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
}

void Database::RunScript(Sql sql) {
    Check(sqlite3_exec(connection.get(), sql.text, nullptr, nullptr, nullptr), connection.get());
}

void Database::UseWriteAheadLog() {
    // Of two processes that switch a new file at once, one is turned away without SQLite's usual wait.
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        const int result = sqlite3_exec(connection.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (result != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
            return Check(result, connection.get());
        }
        std::this_thread::sleep_for(5ms);
    }
}

void Database::ForgetPages() {
    sqlite3_db_release_memory(connection.get());
}

Transaction::Transaction(Database& database) : database(database) {
    database.Run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    sqlite3* connection = database.connection.get();
    const bool isOpen = sqlite3_get_autocommit(connection) == 0;
    if (isOpen) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    database.Run("COMMIT");
}

}  // namespace server
