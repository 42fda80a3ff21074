/*
 * Sets up a session with three small levels and plays them by touch to a win or a loss. The
 * constructor signs in and then replaces the shared tables with edited copies. Enter goes from the
 * home screen into a level, and Win, Die and Lose all play through Shoot. Helpers that find the
 * game not responding throw, so a test stops where the trouble is.
 */
#include "screens/level_road.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_card.h"
#include "data/player_manager.h"
#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "framework/player_prefs_manager.h"
#include "gameplay/character/player_entity.h"
#include "server/database.h"

namespace {

constexpr int kRooms = 3;
/// Long enough for a popup to have come to rest.
constexpr auto kPopIn = 0.4s;

}  // namespace

LevelRoad::LevelRoad(const SessionOptions& options, Tutorial tutorial) : GameSession(options) {
    SignIn();
    levels = std::make_shared<LevelConfig>(*LevelConfig::config);
    levels->datas.resize(kRooms);
    for (LevelConfig& level : levels->datas) {
        // The whole row is rebuilt and keeps just its id; fields not named here get their
        // defaults.
        level = {.id = level.id, .scene = 1, .res = "crossroads", .twoStar = {1, 30}, .threeStar = {2, 1}};
        if (tutorial == Tutorial::seen) PlayerPrefsManager::SetGuideSwitch(level.id);
    }
    LevelConfig::config = levels;
    for (const int row : {3, 4, 6}) SetChance(row, 2);
}

void LevelRoad::Enter() {
    Run(1s);
    Tap(ViewDef::UIMainView, "btn_start");
    Run(1s);
    Tap(Element(ViewDef::UISelectLevelView, "trs_levellist").GetInChildren<Button>()->Owner());
    Run(1s);
    TapIntoLevel(ViewDef::UISelectLevelView, "btn_start");
}

void LevelRoad::Win() {
    Shoot({1, 0});
    WaitForView(ViewDef::UISettlementView);
}

void LevelRoad::Die() {
    Shoot({-1, 0.05f});
}

void LevelRoad::Lose() {
    Die();
    WaitForView(ViewDef::UIRebirthView);
    Run(kPopIn);
    Tap(ViewDef::UIRebirthView, "btn_close");
    AwaitReveal();
}

void LevelRoad::AwaitReveal() {
    WaitForView(ViewDef::UISettlementView);
    // The stop button is active while the stars play, so its going marks their end.
    Await([] { return !Element(ViewDef::UISettlementView, "btn_stopanim").ActiveSelf(); }, "the stars");
    Run(kPopIn);
}

void LevelRoad::TapIntoLevel(ViewDef id, std::string_view button) {
    Tap(id, button);
    // Checked right after the tap, so a button that does nothing is reported by name and not as a
    // wait for a scene that never comes.
    if (!ScenesManager::Ins().isLoadIng) throw std::runtime_error(fmt::format("{} loads nothing", button));
    WaitForScene(SceneMark::Game);
    Step(3);
}

void LevelRoad::WatchAd(ViewDef id, std::string_view button) {
    Run(kPopIn);
    // A tap may bring no ad, so up to three are made, with 1.5 seconds for each to work.
    for (int attempts = 3; attempts > 0 && !AdCard::Current(); --attempts) {
        Tap(id, button);
        if (RunUntil([] { return AdCard::Current() != nullptr; }, 1.5s)) break;
    }
    if (!AdCard::Current() || !RunUntil([] { return !AdCard::Current(); })) throw std::runtime_error("no ad was shown");
    Step(3);
}

int LevelRoad::Reports(const std::vector<std::string>& fragments) {
    server::Database database(Engine::DataFolder() / "server.db");
    int count = 0;
    const auto arrived = [&] {
        for (server::Rows rows = database.Query("SELECT body FROM report"); rows.Next();) {
            const std::string body = rows.Text(0);
            // A report counts if its body holds all the fragments. The sum is not doubled by
            // polling, because polling ends with the first pass that finds any; reports that
            // arrive later are not counted.
            count += std::ranges::all_of(fragments, [&](const auto& part) { return body.find(part) != body.npos; });
        }
        return count > 0;
    };
    return WaitUntil(arrived) ? count : 0;
}

void LevelRoad::SetChance(int row, float chance) {
    auto table = std::make_shared<SystemConfig>(*SystemConfig::config);
    std::ranges::find(table->datas, row, &SystemConfig::id)->randNumSpc = chance;
    SystemConfig::config = table;
}

void LevelRoad::Shoot(Vec2 direction) {
    const Vec2 stick = Vec2(Screen::PixelSize()) * Vec2{0.25f, 0.35f};
    Run(1s);
    Press(stick);
    // Eight moves of 12 pixels along a unit direction take the finger 96 pixels out, as a drag and
    // not a jump.
    for (int i = 1; i <= 8; ++i) MoveTo(stick + direction * (12.0f * float(i)));
    Run(1s);
    // Finger 1 fires while finger 0 still holds the aim. Both are lifted before the throw, so a
    // failed shot leaves no finger down.
    Press(ScreenPoint(Element(ViewDef::UIFightView, "btn_right")), 1);
    const bool ended = RunUntil([] { return LocalPlayer().CurrentEntity->IsLocking(); });
    Release(1);
    Release();
    if (!ended) throw std::runtime_error("the shot did not end the level");
}
