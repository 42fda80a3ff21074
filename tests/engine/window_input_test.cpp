/*
 * Feeds SDL events to WindowInput and checks the fingers, keys and text that Input then reports.
 * Send runs a frame after each event, so a test sees the state of the frame in which that event
 * arrived. The left mouse button is the first finger, while the right button and the F key press a
 * second one at a fixed place.
 */
#include "engine/device/window_input.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A window on a display that has two pixels to the point.
class WindowEvents : public testing::Test {
protected:
    // SDL keeps this state for the whole process, and a test below switches it on, so it must not
    // leak into the next.
    WindowEvents() { SDL_StopTextInput(); }  // As a real window does when it opens.

    void Send(const SDL_Event& event) {
        // The window is 640 by 360 points and the screen twice that in pixels, counted from below:
        // the mouse at (160, 90) gives (320, 720 - 180) = (320, 540).
        WindowInput::Handle(event, {640, 360});
        game.Step();
    }
    void Mouse(Uint8 button, bool down) {
        Send({.button = {.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                         .button = button,
                         .state = Uint8(down),
                         .x = 160,
                         .y = 90}});
    }
    void Keyboard(SDL_Keycode key, bool down, bool repeat = false) {
        Send({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP,
                      .state = Uint8(down),
                      .repeat = Uint8(repeat),
                      .keysym = {.sym = key}}});
    }
    static std::vector<Vec2> Fingers() {
        std::vector<Vec2> places;
        for (const Touch& touch : Input::Touches()) places.push_back(glm::round(touch.position));
        // Rounded in the loop above, since the tests compare these places exactly.
        return places;
    }

    Driver game;
};

const Vec2 kHookButton{1234, 46};

}  // namespace

TEST_F(WindowEvents, TheMouseIsOneFingerAndTheRightButtonAndTheKeyShareASecond) {
    const SDL_Event toTheMiddle{.motion = {.type = SDL_MOUSEMOTION, .x = 320, .y = 180}};
    Send(toTheMiddle);
    EXPECT_THAT(Fingers(), IsEmpty());
    Mouse(SDL_BUTTON_LEFT, true);
    EXPECT_THAT(Fingers(), ElementsAre(Vec2(320, 540)));

    Mouse(SDL_BUTTON_RIGHT, true);
    Keyboard(SDLK_f, true);
    Send(toTheMiddle);
    // The key still holds the second finger, so letting go of the button does not lift it.
    Mouse(SDL_BUTTON_RIGHT, false);
    EXPECT_THAT(Fingers(), ElementsAre(Vec2(640, 360), kHookButton));
    Keyboard(SDLK_f, false);
    Mouse(SDL_BUTTON_LEFT, false);
    EXPECT_THAT(Fingers(), IsEmpty());
}

TEST_F(WindowEvents, LosingTheFocusLiftsBothFingersAndTheNextPressCounts) {
    Mouse(SDL_BUTTON_LEFT, true);
    Keyboard(SDLK_f, true);
    WindowInput::ReleaseAll();
    // ReleaseAll does not go through Send, so the test runs the frame itself.
    game.Step();
    EXPECT_THAT(Fingers(), IsEmpty());
    // No release of the key was ever sent; had it stayed counted as held, this press would bring
    // no new finger.
    Mouse(SDL_BUTTON_RIGHT, true);
    EXPECT_THAT(Fingers(), ElementsAre(kHookButton));
}

TEST_F(WindowEvents, AHeldKeyIsTypedAgainButGoesDownOnce) {
    Keyboard(SDLK_ESCAPE, true);
    EXPECT_TRUE(Input::KeyDown(Key::escape));
    Keyboard(SDLK_ESCAPE, true, /*repeat=*/true);
    // `KeyDown` is true for the frame of the first press alone; a repeat counts only as typing.
    EXPECT_FALSE(Input::KeyDown(Key::escape));
    EXPECT_TRUE(Input::KeyTyped(Key::escape));
}

TEST_F(WindowEvents, TheHookKeyIsOnlyALetterWhileANameIsTyped) {
    SDL_StartTextInput();
    Keyboard(SDLK_f, true);
    Send({.text = {.type = SDL_TEXTINPUT, .text = "f"}});
    EXPECT_THAT(Fingers(), IsEmpty());
    EXPECT_EQ(Input::TypedText(), "f");
}
