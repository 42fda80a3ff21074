/*
 * Runs small coroutines on a component and checks in which frame each goes on after a wait, and
 * what becomes of it when it is stopped, loses its object or throws. The routines leave marks of
 * the form "name@frame", and the tests compare the whole list, so a step that comes too early, too
 * late or too often shows up as well.
 */
#include "engine/scene/routine.h"

#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class RoutineTest : public testing::Test {
public:
    void Mark(std::string_view what) { marks.push_back(fmt::format("{}@{}", what, Time::Frame())); }

    Routine Pause(double seconds) {
        co_await Wait::Seconds(seconds);
        Mark("paused");
    }

    Routine EveryKindOfWait() {
        Mark("start");
        co_await Wait::NextFrame();
        Mark("next");
        co_await Wait::EndOfFrame();
        Mark("end");
        co_await Wait::EndOfFrame();
        Mark("end");
        co_await Pause(0.1f);
        Mark("back");
        co_await Wait::Until([] { return Time::Frame() >= 20; });
        Mark("until");
    }

    Routine After(Routine other) {
        co_await other;
        Mark("after");
    }

    // The coroutine's own copy of the pointer lives in its frame, so the use count tells whether
    // that frame has been freed.
    Routine Holding(std::shared_ptr<int> held) {
        co_await Pause(1);
        ++*held;
    }

    Routine StopsAll() {
        co_await Wait::NextFrame();
        host.StopAllRoutines();
        Mark("runs on");
        co_await Wait::NextFrame();
        Mark("too far");
    }

    Routine Fails() {
        co_await Wait::NextFrame();
        throw std::runtime_error("deep down");
    }

    std::vector<std::string> marks;
    Driver game;
    // Declared after `game`, since members are built in order and the engine must run first.
    Component& host = SceneObject::Create("host").Add<Component>();
};

}  // namespace

TEST_F(RoutineTest, ResumesInTheFrameThatEachWaitNames) {
    const Routine first = host.StartRoutine(EveryKindOfWait());
    host.StartRoutine(After(first));
    game.Step(30);
    // The 0.1 seconds begin in frame 2 and end in frame 8, six frames of a sixtieth each.
    EXPECT_THAT(marks,
                ElementsAre("start@0", "next@1", "end@1", "end@2", "paused@8", "back@8", "until@20", "after@20"));
}

TEST_F(RoutineTest, EndsAndLetsGoWhenStoppedDeactivatedOrDestroyed) {
    const std::vector<std::function<void(SceneObject&, const Routine&)>> endings = {
        [](SceneObject&, const Routine& routine) { routine.Stop(); },
        [](SceneObject& object, const Routine&) { object.SetActive(false); },
        [](SceneObject& object, const Routine&) { object.Destroy(); },
    };
    const auto held = std::make_shared<int>();
    for (const auto& end : endings) {
        SceneObject& object = SceneObject::Create("own");
        const Routine routine = object.Add<Component>().StartRoutine(Holding(held));
        end(object, routine);
        // Longer than the pause of one second, so a routine that survived would have raised the
        // number.
        game.Run(2s);
        EXPECT_TRUE(routine.Done());
        EXPECT_EQ(held.use_count(), 1);
    }
    EXPECT_EQ(*held, 0);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, OneThatStopsItselfFromWithinRunsOnToItsNextWait) {
    host.StartRoutine(After(StopsAll()));
    game.Step(5);
    // Neither "too far" nor "after" appears: the waiting routine was stopped along with it.
    EXPECT_THAT(marks, ElementsAre("runs on@1"));
}

TEST_F(RoutineTest, AFailureEndsTheRoutinesAboveItAndIsLoggedOnce) {
    host.StartRoutine(After(Fails()));
    host.StartRoutine(Pause(0.05f));
    game.Step(5);
    // The unrelated routine still finishes, 0.05 seconds or three frames after its start.
    EXPECT_THAT(marks, ElementsAre("paused@3"));
    EXPECT_THAT(game.LogLines(LogLevel::exception), ElementsAre(HasSubstr("deep down")));
}
