#include "screens/home_game.h"

#include <fmt/format.h>

#include "ads/ad_card.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/player_prefs_manager.h"
#include "support/api_client.h"

namespace {

constexpr Driver::Seconds kEntrance = 0.5s;

}  // namespace

std::string HomeGame::Post(const std::string& path, const std::string& body) {
    const std::string reply = ApiClient(ServerPort(), ProgramFolder() / "assets").Post(path, body).body;
    if (reply.find(R"("code":1,)") == std::string::npos) throw std::runtime_error(path + " answered " + reply);
    return reply;
}

int HomeGame::Register(const std::string& device) {
    constexpr std::string_view kId = R"("id":)";
    const std::string reply = Post("/player/login", fmt::format(R"({{"deviceId":"{}"}})", device));
    return std::stoi(reply.substr(reply.find(kId) + kId.size()));
}

int HomeGame::RegisterSelf() {
    WaitForView(ViewDef::UILogInView);
    return Register(PlayerPrefsManager::device);
}

void HomeGame::AddRival(const std::string& name, int stars) {
    const int id = Register(name);
    Post("/player/update", fmt::format(R"({{"playerId":{},"name":"{}"}})", id, name));
    for (int level = 1; stars > 0; ++level, stars -= 3) Win(id, level, std::min(stars, 3));
}

void HomeGame::Win(int playerId, int level, int stars) {
    Post("/player/settle",
         fmt::format(R"({{"playerId":{},"stars":{},"level":{},"condition":"[1,{:d},{:d}]","times":"9"}})", playerId,
                     stars, level, stars > 1, stars > 2));
}

void HomeGame::SpendStamina(int playerId, int points) {
    Post("/player/update", fmt::format(R"({{"playerId":{},"hp":{}}})", playerId, points));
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
    Drag(from, from - Vec2{float(direction) * kOneCard * Canvas::PixelsPerUnit(), 0});
    Run(kEntrance);
}

void HomeGame::WatchAd() {
    Await([] { return AdCard::Current() != nullptr; }, "an ad");
    Await([] { return AdCard::Current() == nullptr; }, "the ad's end");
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
        for (int digit = 1; const char* medal : {"first", "secend", "third"}) {
            if (element.name.ends_with(medal)) words.push_back(fmt::format("medal{}", digit));
            ++digit;
        }
    });
    return fmt::format("{}", fmt::join(words, " "));
}
