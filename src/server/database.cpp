#include "server/database.h"

#include <array>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

using namespace std::chrono_literals;

/// How long to wait for another process's transaction; less than the client waits for a reply.
constexpr std::chrono::milliseconds kLockPatience = 4s;

/// What SQLite keeps beside a database: its write-ahead log, its rollback journal and the log's index.
constexpr std::array kCompanions = {"-wal", "-journal", "-shm"};

// The start of a database file's header, as SQLite's file format lays it out.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kChangeCounterAt = 24;
constexpr std::size_t kPageCountAt = 28;
constexpr std::size_t kValidForAt = 92;  // The page count holds only while the change counter equals this.
constexpr unsigned kSmallestPage = 512;
constexpr unsigned kLargestPage = 65536;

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

/// With the links that lead to it followed, as SQLite names its companions.
std::string Resolved(const std::filesystem::path& file) {
    std::error_code unknown;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, unknown);
    return unknown ? file : resolved;
}

/// SQLite opens a companion for what it should be: a pipe would hold the start up or fail every write, a folder
/// fail them all.
void RequireOrdinaryCompanions(const std::filesystem::path& file) {
    const std::string base = Resolved(file);
    for (const char* suffix : kCompanions) {
        const std::filesystem::path companion = base + suffix;
        std::error_code unknown;  // SQLite says why, should it matter.
        const std::filesystem::file_type type = std::filesystem::status(companion, unknown).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
            throw std::runtime_error(fmt::format("{} is not a regular file", companion.string()));
        }
    }
}

/// Whether a companion holds pages that the file may lack until they are copied back: a log, or a journal that
/// rolls the file back.
bool CompanionsHoldPages(const std::filesystem::path& file) {
    const std::string base = Resolved(file);
    const auto holdsPages = [](const std::filesystem::path& companion) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(companion, missing);
        return !missing && size > 0;
    };
    return holdsPages(base + "-wal") || holdsPages(base + "-journal");
}

unsigned BigEndian(const std::string& bytes, std::size_t at, std::size_t length) {
    unsigned value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// SQLite reads the missing tail of a file that is cut short as zeros, which its checks take for free space, and
/// writes on. So a file that ends inside a page, or before the last page that its header counts, is damaged. Files
/// that are not a database are left to SQLite; so is the count while a companion may still hold the pages.
void RequireWhole(const std::filesystem::path& file) {
    // Not blocking, and before SQLite opens it: opening a pipe for reading waits for a writer.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;  // New, or SQLite says why it cannot be opened.
    struct stat info {};
    std::string header(kHeaderSize, '\0');
    const bool isFile = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = isFile ? pread(descriptor, header.data(), header.size(), 0) : 0;
    close(descriptor);
    if (!isFile) throw std::runtime_error("it is not a regular file");

    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (got < std::ssize(kMagic) || !header.starts_with(kMagic)) return;
    if (got < std::ssize(header)) throw DamagedFile("it is damaged: it ends inside a page");
    const unsigned given = BigEndian(header, kPageSizeAt, 2);
    const unsigned pageSize = given == 1 ? kLargestPage : given;
    if (pageSize < kSmallestPage || pageSize > kLargestPage || (pageSize & (pageSize - 1)) != 0) return;
    if (size % pageSize != 0) throw DamagedFile("it is damaged: it ends inside a page");

    const unsigned pages = BigEndian(header, kPageCountAt, 4);
    const bool isCountValid = BigEndian(header, kChangeCounterAt, 4) == BigEndian(header, kValidForAt, 4);
    if (isCountValid && size / pageSize < pages && !CompanionsHoldPages(file)) {
        throw DamagedFile(fmt::format("it is damaged: it holds {} of its {} pages", size / pageSize, pages));
    }
}

/// The name, once the file and its companions are what SQLite will take them for.
std::string RequireSound(std::string name) {
    RequireOrdinaryCompanions(name);
    RequireWhole(name);
    return name;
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
    : Database(RequireSound(NameOf(file)).c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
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
