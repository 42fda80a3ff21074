/*
 * Writes a player's history to the server by posting the calls of the game's API, without playing.
 * Each method fills in the fields of one call and `Post` adds the player's id and checks the
 * answer. The running game keeps its old picture of the account until `Refresh` makes it ask
 * again.
 */
#include "support/seeded_account.h"

#include <fmt/format.h>

#include "data/player_manager.h"
#include "support/game_session.h"

SeededAccount::SeededAccount(GameSession& game) : game(game), server(game.ServerPort(), ProgramFolder() / "assets") {}

SeededAccount::SeededAccount(GameSession& game, const std::string& device)
    : SeededAccount(game, device, game.ServerPort()) {}

SeededAccount::SeededAccount(GameSession& game, const std::string& device, int port)
    : game(game), server(port, ProgramFolder() / "assets") {
    constexpr std::string_view kId = R"("id":)";
    const std::string reply = server.Post("/player/login", fmt::format(R"({{"deviceId":"{}"}})", device)).body;
    // `stoi` stops at the first character after the digits, so the rest of the reply may follow
    // the id directly.
    playerId = std::stoi(reply.substr(reply.find(kId) + kId.size()));
}

void SeededAccount::Play(int firstLevel, int lastLevel, int stars) {
    for (int level = firstLevel; level <= lastLevel; ++level) {
        // `{:d}` prints the comparisons as 1 or 0: two stars give the condition "[1,1,0]".
        Post("/player/settle", fmt::format(R"("level":{},"stars":{},"condition":"[{:d},{:d},{:d}]","times":"9.5")",
                                           level, stars, stars >= 1, stars >= 2, stars >= 3));
    }
}

void SeededAccount::GrantGold() {
    Post("/player/update_player", fmt::format(R"("gold":{})", Player::kGoldGrant));
}

void SeededAccount::PayRevives(int count) {
    for (int revive = 0; revive < count; ++revive) Post("/player/gold_resurrection", R"("gold":20)");
}

void SeededAccount::SpendStamina(int amount) {
    Post("/player/update", fmt::format(R"("hp":{})", amount));
}

void SeededAccount::Rename(const std::string& name) {
    Post("/player/update", fmt::format(R"("name":"{}")", name));
}

void SeededAccount::Refresh() {
    // Shared with the callbacks, so the counter lives as long as any of them does.
    const auto replies = std::make_shared<int>(0);
    const Callback count = [replies] { ++*replies; };
    // In this order, as the game asks: a level list that came before the account would lock the themes.
    LocalPlayer().InquirePlayerInfo([count] { LocalPlayer().Inquire(count); });
    // The account's own reply only starts `Inquire`; the three counted are those that follow it.
    game.Await([&] { return *replies == 3; }, "the account, its levels, the ranks and its rewards");
}

void SeededAccount::Post(const std::string& path, const std::string& fields) {
    // Without an id of its own this takes whoever is signed in at the moment of the call.
    const int id = playerId.value_or(LocalPlayer().Uid);
    const std::string reply = server.Post(path, fmt::format(R"({{"playerId":{},{}}})", id, fields)).body;
    // The comma belongs to the match: without it, a code of 10 would pass as 1.
    if (reply.find(R"("code":1,)") == std::string::npos) throw std::runtime_error(path + " answered " + reply);
}
