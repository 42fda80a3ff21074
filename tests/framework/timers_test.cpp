/*
 * Drives TimerManager frame by frame and records when handlers run. Each pass steps the engine and
 * then calls APP's Update, which runs the frame actions and after them the due timers. Times are
 * Clock's milliseconds; at 60 frames a second single-frame passes fall on 16, 33, 50 and so on.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "framework/app.h"
#include "framework/time/clock.h"
#include "framework/time/timer_manager.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Timers : public testing::Test {
protected:
    /// Runs the app's work after each `gap` frames of the engine.
    void Pass(int count = 1, int gap = 1) {
        while (count-- > 0) {
            game.Step(gap);
            APP::Ins().Update();
        }
    }
    Callback Note() {
        return [this] { fired.push_back(Clock::Ins().FrameTime()); };
    }

    Driver game;
    TimerManager& timers = TimerManager::Ins();
    std::vector<std::int64_t> fired;
};

}  // namespace

TEST_F(Timers, FireOnlyOnceTheirPeriodIsExceeded) {
    timers.SetTimer(1000, Note());
    Pass(125);
    // Frame 60 is at 1000 ms, which does not exceed the period, so frame 61 fires at 1016; 2016 is
    // again exactly 1000 later, hence 2033.
    EXPECT_THAT(fired, ElementsAre(1016, 2033));
}

TEST_F(Timers, DoNotCatchUpNorRunWhileTheGameIsHeld) {
    timers.SetTimer(100, Note());
    Pass(1, 21);
    Time::SetScale(0);
    Pass(60);
    EXPECT_THAT(fired, ElementsAre(350));
}

TEST_F(Timers, AFixedIdRestartsOnlyAfterAKill) {
    timers.SetTimer(TimerID::hpDown, 100, Note());
    // Ignored, since hpDown is still in use; its handler would fail the test.
    timers.SetTimer(TimerID::hpDown, 0, [] { FAIL(); });
    Pass(3);
    timers.KillTimer(TimerID::hpDown);
    timers.SetTimer(TimerID::hpDown, 5000, Note());
    // The killed timer still counts until a later pass drops it.
    EXPECT_EQ(timers.GetCount(), 2);
    Pass(3);
    timers.ResetBeginTime(TimerID::hpDown);
    timers.ModifyTimerElapse(TimerID::hpDown, 190);
    Pass(20);
    // Restarted at 100 ms with a period of 190: 283 is too early, and 300 is the first frame
    // beyond 290.
    EXPECT_THAT(fired, ElementsAre(300));
    EXPECT_EQ(timers.GetCount(), 1);
}

TEST_F(Timers, SwallowExceptionsAndKeepTheirState) {
    int once = 0;
    int repeated = 0;
    EXPECT_EQ(int(timers.SetOnceTimer(0, [&] { throw ++once; })->EventID), 32);
    timers.SetTimer(0, [&] { throw ++repeated; });
    Pass(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_THAT(game.LogLines(), IsEmpty());
}

TEST_F(Timers, AHandlerMaySetKillAndResetDuringAPass) {
    timers.SetOnceTimer(0, [&] {
        timers.KillTimer(TimerID::test);
        // Even a period of -1 waits for the next pass, so this fires at 33 and not at 16.
        timers.SetOnceTimer(-1, Note());
        timers.SetOnceTimer(-1, [&] { timers.Reset(); });
        timers.SetOnceTimer(-1, [] { FAIL(); });
    });
    timers.SetTimer(TimerID::test, 0, [] { FAIL(); });
    Pass(3);
    EXPECT_THAT(fired, ElementsAre(33));
    EXPECT_EQ(timers.GetCount(), 0);
}

TEST_F(Timers, SetByOtherThreadsFireOnceEach) {
    constexpr std::size_t kEach = 200;
    const auto setMany = [this] {
        for (std::size_t i = 0; i < kEach; ++i) timers.SetOnceTimer(0, Note());
    };
    {
        const std::jthread one(setMany), other(setMany);
        Pass(200);
    }
    // Runs the timers that the threads added after the last of the 200 passes.
    Pass(3);
    EXPECT_EQ(fired.size(), 2 * kEach);
}

TEST_F(Timers, ComeAfterTheFrameActionsWhichMayRemoveThemselvesOrThrow) {
    std::string order;
    APP& app = APP::Ins();
    timers.SetTimer(0, [&] { order += 't'; });
    // The action may capture first in its own initializer, as it reads it only in a later pass.
    const APP::UpdateId first = app.OnReUpdate([&] {
        app.UnReUpdate(first);
        order += 'a';
        throw std::runtime_error("boom");
    });
    app.OnReUpdate([&] { order += 'b'; });
    Pass(2);
    EXPECT_EQ(order, "abtbt");
}

TEST_F(Timers, CanFollowTheWallClockWhichMayBeSetBack) {
    static auto now = std::chrono::system_clock::from_time_t(1'000'000'000);
    Device::overrides.now = [] { return now; };
    Clock& clock = Clock::Ins();
    clock.UseEngineTime = false;
    clock.Init();
    EXPECT_EQ(clock.DeltaTime(), 30);
    timers.SetOnceTimer(2000, Note());

    now += 2500ms;
    Pass();
    EXPECT_THAT(fired, ElementsAre(2500));
    EXPECT_EQ(clock.DeltaTimeSec(), 2.5f);
    now -= 1s;
    Pass();
    // A clock set back by one second gives no elapsed time instead of -1000 ms.
    EXPECT_EQ(clock.DeltaTime(), 0);
}
