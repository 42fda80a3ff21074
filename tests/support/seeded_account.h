#pragma once

#include <string>

#include "support/api_client.h"

class GameSession;

/// Gives the signed-in player a past, through the server's own calls. The game learns of it at `Refresh`.
class SeededAccount {
public:
    explicit SeededAccount(GameSession& game);

    /// Settles each of these levels with that many stars; 0 is a loss.
    void Play(int firstLevel, int lastLevel, int stars);
    /// As much as one ad pays.
    void GrantGold();
    void SpendStamina(int amount);
    void Refresh();

private:
    /// Throws unless the server accepts it.
    void Post(const std::string& path, const std::string& fields);

    GameSession& game;
    ApiClient server;
};
