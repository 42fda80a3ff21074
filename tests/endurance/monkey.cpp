/*
 * Plays a running game at random with touches, keys, new window sizes and pauses. Act draws one
 * deed by weight, lets it run and then waits a random number of frames. The game moves on only
 * through the two callbacks: frame after input, and pass for the time spent minimised. Fingers may
 * stay down from one deed to the next, until a later deed or LiftFingers takes them up. GoHome
 * taps its way back to the main view.
 */
#include "endurance/monkey.h"

#include <algorithm>

#include "data/player_manager.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "framework/ui/pointer_relays.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/character/rescue_entity.h"
#include "gameplay/origan_base.h"
#include "support/game_session.h"

namespace {

using Phase = TouchEvent::Phase;

// Fumble uses fingers 0 to 2, so whole gestures, on 3 and 4, never collide with one it has left
// down.
constexpr int kFingers = 3;
/// For whole taps and drags; the others may be left lying on the screen.
constexpr int kOwnFinger = kFingers;
constexpr int kHookFinger = kFingers + 1;

const Size kWindows[] = {{480, 270}, {480, 360}, {630, 270}, {480, 640}, {641, 361}, {1200, 270}};
// In order of preference: GoHome taps the first of these that it finds uncovered.
constexpr std::string_view kWaysOn[] = {"btn_cancel",   "btn_attention",      "btn_giveup", "btn_no",    "btn_tourist",
                                        "btn_stopanim", "btn_closelevelinfo", "btn_return", "btn_close", "btn_back"};

/// What a tap on its middle would reach.
bool IsUncovered(const SceneObject& button) {
    const Vec2 point = Driver::ScreenPoint(button);
    if (!Rect::At({}, Screen::PixelSize()).Contains(point)) return false;  // It is still sliding in.
    const auto hits = EventSystem::RaycastAll(point);
    // The topmost hit may be a child of the button, such as its label, so the search climbs
    // through the parents.
    for (const SceneObject* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->Parent()) {
        if (hit == &button) return true;
    }
    return false;
}

/// Covered ones too.
std::vector<SceneObject*> Buttons() {
    // An object with both a Button and a click listener is listed twice.
    std::vector<SceneObject*> buttons;
    for (Button* button : Scene::AllRunning<Button>()) {
        if (button->interactable) buttons.push_back(&button->Owner());
    }
    for (EventTriggerListener* listener : Scene::AllRunning<EventTriggerListener>()) {
        if (listener->onClick) buttons.push_back(&listener->Owner());
    }
    return buttons;
}

/// Null unless a level is being played and nothing lies over it.
PlayerEntity* FreeCharacter() {
    const bool playing = GameSession::Shows(ViewDef::UIFightView) &&
                         IsUncovered(GameSession::Element(ViewDef::UIFightView, "btn_right"));
    return playing ? LocalPlayer().CurrentEntity.Get() : nullptr;
}

bool IsHome() {
    return GameSession::Shows(ViewDef::UIMainView) && !ScenesManager::Ins().isLoadIng &&
           IsUncovered(GameSession::Element(ViewDef::UIMainView, "btn_start"));
}

}  // namespace

Monkey::Monkey(unsigned seed, Callback frame, std::function<void(std::chrono::seconds)> pass)
    : chance(seed), frame(std::move(frame)), pass(std::move(pass)) {}

void Monkey::Act() {
    struct Deed {
        void (Monkey::*act)();
        int onScreens, inLevels;  ///< Out of a hundred.
    };
    // Each column must add up to 100, or the draw below could run past the end. Shoot and Stumble
    // need a free character, and their zero on other screens keeps them from being drawn there.
    constexpr Deed kDeeds[] = {
        {&Monkey::TapAButton, 68, 3}, {&Monkey::Shoot, 0, 55},    {&Monkey::Stumble, 0, 14}, {&Monkey::Fumble, 14, 14},
        {&Monkey::Drag, 8, 3},        {&Monkey::PressAKey, 6, 6}, {&Monkey::Resize, 2, 3},   {&Monkey::Minimise, 2, 2},
    };
    const auto share = FreeCharacter() ? &Deed::inLevels : &Deed::onScreens;
    const Deed* deed = kDeeds;
    // In a level, a draw of 60 falls to 57 after TapAButton and to 2 after Shoot, then below zero
    // at Stumble, which is chosen.
    for (int draw = Below(100); (draw -= deed->*share) >= 0;) ++deed;
    (this->*deed->act)();
    // Haste finds the faults between two screens.
    Wait(Below(3) == 0 ? 1 : Below(30));
}

bool Monkey::GoHome() {
    constexpr int kLooksPerSecond = 3;
    LiftFingers();
    for (int look = 0; look < 60 * kLooksPerSecond && !IsHome(); ++look) {
        // Collected anew at each look, because the last tap may have changed the screen.
        const std::vector<SceneObject*> buttons = Buttons();
        for (const std::string_view name : kWaysOn) {
            const auto way = std::ranges::find_if(
                buttons, [&](const SceneObject* each) { return each->name == name && IsUncovered(*each); });
            if (way == buttons.end()) continue;
            Tap(Driver::ScreenPoint(**way));
            break;
        }
        Wait(Time::kFramesPerSecond / kLooksPerSecond);
    }
    return IsHome();
}

// All touches are cancelled before the one frame that follows.
void Monkey::LiftFingers() {
    for (const ::Touch& touch : Input::Touches()) Input::Report({Phase::cancelled, touch});
    frame();
}

void Monkey::TapAButton() {
    // The fewer taps a button has had, the likelier it comes first.
    std::multimap<int, SceneObject*> queue;
    // A button never tapped draws from 0 to 9, one tapped four times from 0 to 49. Counting by
    // path keeps the count when a screen is built again with new objects.
    for (SceneObject* button : Buttons()) queue.emplace(Below(10 * (taps[ObjUtils::GetPath(*button)] + 1)), button);
    const auto choice = std::ranges::find_if(queue, [](const auto& entry) { return IsUncovered(*entry.second); });
    if (choice == queue.end()) return;
    ++taps[ObjUtils::GetPath(*choice->second)];
    // The point is kept for the second tap, since the first may have removed the button.
    const Vec2 point = Driver::ScreenPoint(*choice->second);
    Tap(point);
    if (Below(8) == 0) Tap(point);
}

void Monkey::Shoot() {
    const Vec2 stick = Vec2(Screen::PixelSize()) * 0.3f;
    const Vec2 hook = Driver::ScreenPoint(GameSession::Element(ViewDef::UIFightView, "btn_right"));
    Touch(Phase::began, kOwnFinger, stick);
    // The stick is pulled 60 pixels at an angle from -30 to 209 degrees, and is held there while
    // the hook finger presses and lets go.
    Touch(Phase::moved, kOwnFinger, stick + 60.0f * Affine::Rotation(float(Below(240) - 30)).x);
    Wait(Below(25));
    Touch(Phase::began, kHookFinger, hook);
    Wait(Below(60));
    Touch(Phase::ended, kHookFinger, hook);
    Touch(Phase::ended, kOwnFinger, stick);
}

/// The one deed that no player could do: random shots seldom reach the friend or the far traps.
void Monkey::Stumble() {
    // Not null here: Act has just checked it, and no frame has run since.
    PlayerEntity& character = *FreeCharacter();
    if (character.IsLocking() || !character.rescue) return;
    const std::vector<OriganBase*> traps = Scene::AllRunning<OriganBase>();
    // Without traps the friend is always the goal, which also keeps Below from being asked for a
    // number out of none.
    const bool lucky = traps.empty() || Below(3) == 0;
    const SceneObject& goal = lucky ? character.rescue->Owner() : traps[Below(int(traps.size()))]->Owner();
    character.Owner().SetPosition(goal.Position());
}

void Monkey::Fumble() {
    const int finger = Below(kFingers);
    const bool down = std::ranges::count(Input::Touches(), finger, &::Touch::finger) > 0;
    constexpr Phase kNext[] = {Phase::moved, Phase::ended, Phase::ended, Phase::cancelled};
    if (!down && Below(2) == 0) return Tap(Anywhere());
    // A finger that is up can only begin, and one that is down can only move, end or cancel, so
    // each finger's phases stay in a valid order. Half of the draws for a lowered finger lift it.
    Touch(down ? kNext[Below(std::size(kNext))] : Phase::began, finger, Anywhere());
}

void Monkey::Drag() {
    const Vec2 from = Anywhere();
    const Vec2 to = Anywhere();
    const int frames = 1 + Below(10);
    Touch(Phase::began, kOwnFinger, from);
    // The last step has a share of 1 and lands exactly on the goal; with four steps the shares are
    // 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= frames; ++i) Touch(Phase::moved, kOwnFinger, glm::mix(from, to, float(i) / float(frames)));
    Touch(Phase::ended, kOwnFinger, to);
}

void Monkey::PressAKey() {
    constexpr const char* kTexts[] = {"", "a", "7", "名字", "\"\\ä"};
    // The two keys that the game itself hears come more often.
    const Key key = Below(2) == 0 ? (Below(2) == 0 ? Key::escape : Key::space) : Key(Below(int(Key::end) + 1));
    // The text is drawn apart from the key, so the two need not match. The frame before the
    // release lets the game see the key held down.
    Input::ReportKey(key);
    Input::ReportText(kTexts[Below(std::size(kTexts))]);
    frame();
    Input::ReportKeyRelease(key);
}

void Monkey::Resize() {
    Screen::Resize(kWindows[Below(std::size(kWindows))]);
}

void Monkey::Minimise() {
    // No touch is left down across the pause.
    LiftFingers();
    Engine::SetPaused(true);
    pass(Below(3) == 0 ? 70min : 5s);
    Engine::SetPaused(false);
}

void Monkey::Tap(Vec2 point) {
    Touch(Phase::began, kOwnFinger, point);
    Touch(Phase::ended, kOwnFinger, point);
}

void Monkey::Touch(Phase phase, int finger, Vec2 point) {
    Input::Report({phase, {finger, point}});
    // Each event gets a frame of its own, so a tap takes two frames and its press and release are
    // never seen together.
    frame();
}

void Monkey::Wait(int frames) {
    while (frames-- > 0) frame();
}

Vec2 Monkey::Anywhere() {
    // The size is read at each call because Resize may have changed it.
    return {Below(Screen::Width()), Below(Screen::Height())};
}
