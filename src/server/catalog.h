#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace server {

/// The values are stored in the database.
enum class LookKind { Skin = 0, Trail = 1 };

/// A skin or a trail.
struct Look {
    /// "skin 3", for messages.
    std::string Title() const;

    LookKind kind;
    int id;
    int price;
    bool isForSale;
};

/// A star reward. Only the stars of its theme's levels count towards it.
struct Chest {
    int id;
    int starsNeeded;
    int firstLevel, lastLevel;
    int gold = 0;
    std::optional<int> skin;
};

/// What a level's second and third stars ask for, where the server can tell it from a settlement: a time limit in
/// seconds. Other conditions, such as the number of revives, are taken on the client's word.
struct Level {
    /// Refuses stars that the time contradicts, and a time that is not a positive number.
    void RequireEarned(const std::array<bool, 3>& stars, double seconds) const;

    int id;
    std::array<std::optional<int>, 2> timeLimits;  ///< Of the second and the third star.
};

struct TableFile {
    std::string version;
    std::string text;
};

/// What the server knows from the assets: two build settings and the tables. It never changes once read.
class Catalog {
public:
    /// Throws a std::runtime_error that names the file that is missing or broken.
    explicit Catalog(const std::filesystem::path& assets);

    const std::string& Salt() const { return salt; }
    const std::string& GameVersion() const { return gameVersion; }
    /// The ten tables by name.
    const std::map<std::string, TableFile>& Tables() const { return tables; }

    // These refuse an id that the tables lack.
    const Look& GetLook(LookKind kind, int id) const;
    const Chest& GetChest(int id) const;
    const Level& GetLevel(int id) const;

private:
    std::string salt;
    std::string gameVersion;
    std::map<std::string, TableFile> tables;
    std::map<std::pair<LookKind, int>, Look> looks;
    std::map<int, Chest> chests;
    std::map<int, Level> levels;
};

}  // namespace server
