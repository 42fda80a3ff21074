#pragma once

#include <string>
#include <vector>

#include "support/game_session.h"
#include "support/seeded_account.h"

/// The game at its home screen, with a back door to its server for giving accounts a past.
class HomeGame : public GameSession {
public:
    using GameSession::GameSession;

    /// Makes the account that this game will sign in to.
    SeededAccount RegisterSelf();
    /// Makes another player, who has won levels for that many stars.
    void AddRival(const std::string& name, int stars);
    /// Gives this game's account a win of that level, and no other record, as a server that opens levels by rules of
    /// its own might. The game's own server settles no level that is still locked.
    void ForgeWin(int level, int stars);

    /// Signs in and lets the screen slide into place.
    void Enter();
    /// Taps a button and lets what it opens pop in.
    void Open(ViewDef id, std::string_view button);
    /// Drags the centred theme aside, to bring in its neighbour on the right (1) or the left (-1).
    void Swipe(int direction);
    /// Waits for the ad that has been asked for to show, and watches it to its end.
    void WatchAd();
    /// Waits until the server holds these reports of that kind, each written as the values of `fields`.
    void ExpectReports(const std::string& kind, const std::vector<std::string>& fields,
                       const std::vector<std::string>& expected);

    static bool Visible(ViewDef id, std::string_view names) { return Element(id, names).ActiveInHierarchy(); }
    /// What can be read on each visible child of a list, with "medal" and its digit for a medal.
    static std::vector<std::string> Rows(ViewDef id, std::string_view list);
    static std::string Read(SceneObject& row);
};
