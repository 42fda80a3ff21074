/*
 * Runs a private X server and plays the real game on it through xdotool. The constructor first
 * plays inside this process, which fills the click points and pull directions that the later
 * methods replay. Those methods learn from the game's log alone whether their input worked. Both
 * games must have the same window size, or the recorded points would miss.
 */
#include "endurance/desktop.h"

#include <csignal>

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "framework/ui/tips.h"
#include "support/playtest.h"
#include "support/route.h"

namespace {

using enum ViewDef;

// 120 tries of half a second give the game about a minute, besides the time that xdotool takes.
constexpr auto kBetweenTries = 0.5s;
constexpr int kMostTries = 120;
// At the pace of a quiet machine.
constexpr auto kAim = 0.8s;
constexpr auto kPull = 1.5s;
constexpr auto kHug = 4s;
const Vec2 kStickCenter{GameProcess::kWidth / 2, GameProcess::kHeight / 2};
constexpr float kStickReach = 120;

// Points count y from the bottom, X counts it from the top: 200 in a window 270 high becomes 70.
// The closing blank lets commands be strung together.
std::string MoveTo(Vec2 point) {
    return fmt::format("mousemove {:.0f} {:.0f} ", point.x, GameProcess::kHeight - point.y);
}

}  // namespace

// Xvfb picks a free display number and writes it to descriptor 3, which the shell joins to the
// output read here. Each xdotool run is a client that comes and goes; without -noreset the server
// would reset when the last one leaves.
Desktop::Desktop()
    : server(fmt::format("exec Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 {}x{}x24 3>&1 2>/dev/null",
                         GameProcess::kWidth, GameProcess::kHeight)),
      display(std::stoi(server.AwaitLine(""))) {
    Rehearse();
}

Desktop::~Desktop() {
    server.End(SIGTERM);  // Lets it take its socket away.
}

void Desktop::Rehearse() {
    Playtest game{"level_01", {.windowSize = {GameProcess::kWidth, GameProcess::kHeight}}};
    for (const RouteRun::Step& step : PlayRoute(game, Route::Read(Route::FileOf("level_01"))).steps) {
        if (step.shot) pulls.push_back(Normalized(game.ToWorld(step.shot->to) - game.ToWorld(step.shot->from)));
    }

    const auto show = [&](ViewDef id, const ViewParams& params = {}) {
        ViewManager::Ins().open(id, params);
        game.Run(1s);
    };
    show(UILogInView);
    places["guest"] = game.ScreenPoint(game.Element(UILogInView, "btn_tourist"));
    show(UIMainView);
    places["play"] = game.ScreenPoint(game.Element(UIMainView, "btn_start"));
    show(UISelectLevelView, {1});
    places["level"] =
        game.ScreenPoint(game.Element(UISelectLevelView, "trs_levellist").GetInChildren<Button>()->Owner());
    // The order counts: the start button is looked up after a level has been tapped, the prompt's
    // button after Escape.
    game.Tap(places["level"]);
    game.Run(1s);
    places["start"] = game.ScreenPoint(game.Element(UISelectLevelView, "btn_start"));
    game.PressKey(Key::escape);
    game.Run(1s);
    places["yes"] = game.ScreenPoint(game.Element(UICommonPromptView, "btn_determine"));
    places["anywhere"] = kStickCenter;
}

void Desktop::SignIn(GameProcess& game) const {
    game.AwaitLoginScreen();
    Insist(game, Click("guest"), "Closing UILogInView");
    game.AwaitLine("Opening UIMainView");
}

void Desktop::EnterFirstLevel(GameProcess& game) const {
    Insist(game, Click("play"), "Opening UISelectLevelView");
    // Both clicks go in one batch, so a retry selects the level again too.
    Insist(game, Click("level") + "sleep 0.4 " + Click("start"), "Opening UIFightView");
}

void Desktop::PlayAsNewPlayer(GameProcess& game) const {
    SignIn(game);
    EnterFirstLevel(game);
    game.AwaitLine("Opening UIGuideView");
    Insist(game, Click("anywhere"), "Closing UIGuideView");
    WinFirstLevel(game);
}

void Desktop::WinFirstLevel(GameProcess& game) const {
    // The log does not tell where the character is. A machine too busy for one pace gets a slower one.
    for (const double pace : {1, 1, 2, 2, 4, 8}) {
        std::string commands = "key space " + MoveTo(kStickCenter) + "mousedown 1 sleep 0.1 ";
        for (const Vec2& direction : pulls) {
            // Button 1 stays down through all pulls. A pull straight up moves the pointer from
            // (240, 135) to (240, 255), which X gets as y 15.
            commands += MoveTo(kStickCenter + direction * kStickReach);
            commands +=
                fmt::format("sleep {} mousedown 3 sleep {} mouseup 3 ", (kAim * pace).count(), (kPull * pace).count());
        }
        Do(commands + "mouseup 1");
        if (game.NextLine("Opening UISettlementView", kHug * pace)) return;
    }
    game.AwaitLine("Opening UISettlementView");
}

int Desktop::Quit(GameProcess& game) const {
    Insist(game, "key Escape", "Opening UICommonPromptView");
    Insist(game, Click("yes"), "Closing UICommonPromptView");
    return game.AwaitExit();
}

void Desktop::Do(const std::string& commands) const {
    ChildProcess hands(fmt::format("DISPLAY=:{} exec xdotool {}", display, commands));
    if (hands.AwaitExit() != 0) throw std::runtime_error("xdotool failed: " + hands.Output());
}

std::string Desktop::Click(const std::string& name) const {
    return MoveTo(places.at(name)) + "click 1 ";
}

// The commands may run many times, so they have to bear repetition.
void Desktop::Insist(GameProcess& game, const std::string& commands, std::string_view line) const {
    for (int tries = 0; tries < kMostTries; ++tries) {
        Do(commands);
        if (game.NextLine(line, kBetweenTries)) return;
    }
    game.AwaitLine(line);
}
