#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/api_client.h"
#include "support/child_process.h"

struct ProcessOptions {
    /// The number of an X display; without one it draws where nobody sees it.
    std::optional<int> display;
    /// A command that runs its arguments in its own place.
    std::string wrapper;
    /// Where the program is, with its assets beside it; the build's when empty.
    std::filesystem::path programFolder;
};

/// A copy of the program and its assets in `folder`, whose files a test may damage. Returns its program folder.
std::filesystem::path CopyOfTheGame(const std::filesystem::path& folder);

/// The real executable, in English, with a small window and SDL's own rasteriser, which sanitizers can bear.
class GameProcess : public ChildProcess {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    explicit GameProcess(const std::filesystem::path& dataFolder, const ProcessOptions& options = {});

    void AwaitLoginScreen() { AwaitLine("Opening UILogInView"); }
    /// Of the server that it has started.
    int ServerPort();
    /// The lines that it has logged as warnings or worse.
    std::vector<std::string> Complaints();
    /// A file of its data folder, also when that is on a disk that only the game sees.
    std::filesystem::path DataFile(std::string_view name) const;

private:
    std::filesystem::path dataFolder;
};

/// The player of a game that has reached its login screen, at that game's own server.
class Guest {
public:
    explicit Guest(GameProcess& game);

    /// Whether the server has acknowledged a win with that many stars.
    bool Settle(int level, int stars) const;
    int StarsOf(int level) const;

private:
    ApiClient server;
    int id = 0;
};
