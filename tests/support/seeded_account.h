#pragma once

#include <optional>
#include <string>

#include "support/api_client.h"

class GameSession;

/// Gives a player a past, through the server's own calls. The game learns of it at `Refresh`.
class SeededAccount {
public:
    /// The player who is signed in.
    explicit SeededAccount(GameSession& game);
    /// The guest of that device, who is registered if need be.
    SeededAccount(GameSession& game, const std::string& device);
    /// The same on a server that is not the game's own.
    SeededAccount(GameSession& game, const std::string& device, int port);

    /// Settles each of these levels with that many stars; 0 is a loss.
    void Play(int firstLevel, int lastLevel, int stars);
    /// As much as one ad pays.
    void GrantGold();
    /// Pays for that many revives.
    void PayRevives(int count);
    void SpendStamina(int amount);
    void Rename(const std::string& name);
    void Refresh();

private:
    /// Throws unless the server accepts it.
    void Post(const std::string& path, const std::string& fields);

    GameSession& game;
    ApiClient server;
    std::optional<int> playerId;
};
