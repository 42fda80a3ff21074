/*
 * Asks SQLite where the table's root page lies, then overwrites that page directly in the file.
 */
#include "support/damaged_table.h"

#include <fstream>
#include <stdexcept>

#include "server/database.h"

void DamageTable(const std::filesystem::path& database, const std::string& table) {
    int page = 0;
    int size = 0;
    {
        server::Database file(database);
        server::Rows root = file.Query(
            "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema WHERE name = ?", table);
        if (!root.Next()) throw std::runtime_error("no table " + table);
        page = root.Int(0);
        size = root.Int(1);
    }
    // Opening for input as well keeps the rest of the file, which output alone would empty.
    std::fstream stream(database, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1: page 3 of 4096 bytes starts at byte 8192.
    stream.seekp(std::streamoff{page - 1} * size);
    stream << std::string(size, 'Z');
}
