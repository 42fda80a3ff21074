/*
 * Drives the home screen by touch and goes to the server for what touch cannot do. RegisterSelf,
 * AddRival and ForgeWin give accounts a past and belong before Enter, which signs in. ForgeWin and
 * ExpectReports open server.db directly, while Rows and Read turn what is on screen into strings
 * for a test to compare.
 */
#include "screens/home_game.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/ad_card.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/player_prefs_manager.h"
#include "server/database.h"

namespace {

constexpr Driver::Seconds kEntrance = 0.5s;

}  // namespace

SeededAccount HomeGame::RegisterSelf() {
    WaitForView(ViewDef::UILogInView);
    return {*this, PlayerPrefsManager::device};
}

void HomeGame::AddRival(const std::string& name, int stars) {
    SeededAccount rival(*this, name);
    rival.Rename(name);
    // Stars are handed out three to a level from level 1 up: 7 become 3, 3 and 1 on levels 1 to 3.
    // With 0 the rival has an account but no wins.
    for (int level = 1; stars > 0; ++level, stars -= 3) rival.Play(level, level, std::min(stars, 3));
}

void HomeGame::ForgeWin(int level, int stars) {
    // The account has to exist first: the INSERT selects from it by device id and would add
    // nothing without it.
    RegisterSelf();
    server::Database database(Engine::DataFolder() / "server.db");
    database.Run("INSERT INTO level_record SELECT id, ?, 1, ?, ?, 12.5, 0, 0 FROM account WHERE device_id = ?", level,
                 int{stars >= 2}, int{stars >= 3}, PlayerPrefsManager::device);
}

void HomeGame::Enter() {
    SignIn();
    Run(kEntrance);
}

void HomeGame::Open(ViewDef id, std::string_view button) {
    Tap(id, button);
    Run(kEntrance);
}

void HomeGame::Swipe(int direction) {
    constexpr float kOneCard = 300;
    const Vec2 from = ScreenPoint(Element(ViewDef::UIMainView, "trs_scrollview"));
    // Dragging left brings in the card on the right, hence the minus. The distance is in canvas
    // units and is scaled to pixels.
    Drag(from, from - Vec2{float(direction) * kOneCard * Canvas::PixelsPerUnit(), 0});
    Run(kEntrance);
}

void HomeGame::WatchAd() {
    // Waiting for the end alone would pass at once, before the ad has appeared.
    Await([] { return AdCard::Current() != nullptr; }, "an ad");
    Await([] { return AdCard::Current() == nullptr; }, "the ad's end");
}

void HomeGame::ExpectReports(const std::string& kind, const std::vector<std::string>& fields,
                             const std::vector<std::string>& expected) {
    server::Database database(Engine::DataFolder() / "server.db");
    std::vector<std::string> found;
    const bool arrived = WaitUntil([&] {
        // Each poll starts afresh, or rows seen before would be listed twice. Surplus reports and
        // their order do not matter, but a line expected twice must be found twice.
        found.clear();
        auto rows = database.Query("SELECT body FROM report WHERE kind = ?", "/common/" + kind + "/");
        while (rows.Next()) {
            std::vector<std::string> values;
            for (const std::string& field : fields) {
                auto value = database.Query("SELECT json_extract(?, ?)", rows.Text(0), "$." + field);
                if (value.Next()) values.push_back(value.Text(0));
            }
            found.push_back(fmt::format("{}", fmt::join(values, " ")));
        }
        return testing::Value(found, testing::IsSupersetOf(expected));
    });
    EXPECT_TRUE(arrived) << testing::PrintToString(found);
}

std::vector<std::string> HomeGame::Rows(ViewDef id, std::string_view list) {
    std::vector<std::string> rows;
    for (SceneObject* row : Element(id, list).Children()) {
        if (row->ActiveSelf()) rows.push_back(Read(*row));
    }
    return rows;
}

std::string HomeGame::Read(SceneObject& row) {
    std::vector<std::string> words;
    row.Walk(false, [&](const SceneObject& element) {
        if (const auto* text = element.Get<Text>()) words.push_back(text->text);
        // The digit advances along with the suffixes, so an object whose name ends in secend reads
        // as medal2.
        for (int digit = 1; const char* medal : {"first", "secend", "third"}) {
            if (element.name.ends_with(medal)) words.push_back(fmt::format("medal{}", digit));
            ++digit;
        }
    });
    return fmt::format("{}", fmt::join(words, " "));
}
