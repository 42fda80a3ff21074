#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/account.h"
#include "server/database.h"

namespace server {

struct BoardEntry {
    int playerId;
    int stars;
    std::string name;
    std::string icon;
};

/// Accounts and reports in the database file. For one thread at a time, inside a transaction.
class Store {
public:
    /// Throws a std::runtime_error that names the file, and leaves a file that is not ours as it is.
    explicit Store(const std::filesystem::path& file);

    Transaction Begin() { return Transaction(database); }

    std::optional<int> FindPlayerId(const std::string& deviceId);
    /// Returns the new player's id.
    int CreateAccount(const std::string& deviceId, Time now);
    std::optional<Account> Load(int playerId);
    /// Writes what differs from `stored`, the account as it was loaded.
    void Save(const Account& account, const Account& stored);

    /// The players with the most stars; of equals the older account comes first.
    std::vector<BoardEntry> Board();

    /// Keeps the start of a telemetry record, crash report or log line, and forgets the oldest beyond the limit.
    void AddReport(const std::string& kind, const std::string& body, Time now);

private:
    void SaveWardrobe(int playerId, LookKind kind, const Wardrobe& wardrobe);

    Database database;
};

}  // namespace server
