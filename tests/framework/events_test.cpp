/*
 * Pushes events and actions to the bus, steps the game and compares what the handlers heard. A
 * push only queues; delivery comes with a frame, on the main thread. Actions given to
 * RunOnMainThread travel in the same queue as the events, so order, counts and records are shared
 * by both. The last two tests check the pool and the singleton on their own.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "framework/events/event_mgr_helper.h"
#include "framework/game_controller.h"
#include "framework/memory_pool.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Events : public testing::Test {
protected:
    /// A handler of `Test` that notes its name and int 0.
    std::unique_ptr<EventHandler> Listener(std::string name) {
        auto handler = std::make_unique<EventHandler>();
        // The handler writes into the fixture, so it must not outlive the test; the tests hold it
        // in a local.
        handler->Handler = [this, name](EventDef, LogicEvent& event) {
            heard.push_back(name + std::to_string(event.IntParam0));
        };
        handler->RegisterEvent(EventDef::Test);
        return handler;
    }

    Driver game;
    EventMgrHelper& bus = EventMgrHelper::Ins();
    GameController controller;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(Events, ArriveInTheOrderOfPushesThenOfRegistrations) {
    const auto a = Listener("a");
    auto b = Listener("b");
    // A second registration makes `a` hear each event twice, once before `b` and once after.
    a->RegisterEvent(EventDef::Test);
    bus.PushEvent(EventDef::Test, 1);
    bus.PushEvent(EventDef::Test, 2);
    EXPECT_THAT(heard, IsEmpty());
    game.Step();
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "a1", "a2", "b2", "a2"));

    heard.clear();
    // Takes off one registration, the earlier, so `b` now comes first.
    a->UnRegisterEvent(EventDef::Test);
    bus.PushEvent(EventDef::Test, 3);
    game.Step();
    // Destroying a handler also ends its registration.
    b.reset();
    bus.PushEvent(EventDef::Test, 4);
    game.Step();
    EXPECT_THAT(heard, ElementsAre("b3", "a3", "a4"));
}

TEST_F(Events, PushedDuringAPassWaitAndAreNoDuplicatesOfIt) {
    const auto a = Listener("a");
    // The action pushes while a pass is under way. Event 1 belongs to that pass, so it does not
    // make 3 a duplicate, and 3 waits for the next frame.
    RunOnMainThread([&] { bus.PushEvent(EventDef::Test, 3, -1, "", "", true); });
    bus.PushEvent(EventDef::Test, 1);
    bus.PushEvent(EventDef::Test, 2, -1, "", "", true);
    bus.PushEventWhenNotExist(EventDef::Test);
    // The action and event 1 are waiting; the two later pushes were dropped because a `Test` was
    // already queued.
    EXPECT_EQ(bus.GetCount(), 2);

    game.Step();
    EXPECT_THAT(heard, ElementsAre("a1"));
    EXPECT_TRUE(bus.ExistEvent(EventDef::Test));
    game.Step();
    EXPECT_THAT(heard, ElementsAre("a1", "a3"));
}

TEST_F(Events, OutliveAThrowingActionAndWhatIsNoAction) {
    const auto a = Listener("a");
    RunOnMainThread([] { throw std::runtime_error("boom"); });
    // A callback event that carries a number or nothing is passed over without a line in the log.
    bus.PushEventEx(EventDef::Callback, 5);
    bus.PushEvent(EventDef::Callback);
    bus.PushEvent(EventDef::RepEnd);
    bus.PushEvent(EventDef::Test, 1);
    game.Step(2);
    EXPECT_THAT(heard, ElementsAre("a1"));
    EXPECT_THAT(game.LogLines(), ElementsAre("std::runtime_error: boom", "event = RepEnd not find Handler"));
}

TEST_F(Events, KeepFiftyRecordsAndNothingOfWhatTheyCarried) {
    const auto a = Listener("a");
    const auto captured = std::make_shared<int>();
    for (int i = 0; i < 40; ++i) {
        RunOnMainThread([captured] { ++*captured; });
        bus.PushEventEx(EventDef::Test, captured, captured, 1, 2, "x", "y", false, 3, 4);
    }
    game.Step();
    // The loop used 80 records at once, yet only 50 are kept, and the use count of 1 shows that
    // those hold on to nothing they carried.
    EXPECT_EQ(LogicEvent::LiveCount(), 50);
    EXPECT_EQ(captured.use_count(), 1);

    for (int i = 0; i < 50; ++i) RunOnMainThread([captured] { *captured += 100; });
    game.Step();
    // 40 actions added 1 and 50 added 100, each exactly once: 40 + 5000.
    EXPECT_EQ(*captured, 5040);
    const auto reused = LogicEvent::CreateEvent();
    EXPECT_FALSE(reused->Object0.has_value());
    EXPECT_EQ(reused->Event, EventDef::NONE);
}

TEST_F(Events, CarryEveryThreadsActionsToTheMainThreadInOrder) {
    constexpr int kThreads = 4;
    constexpr int kActions = 500;
    const auto mainThread = std::this_thread::get_id();
    std::array<int, kThreads> next{};
    int run = 0;
    std::vector<std::jthread> workers;
    // Each worker has a counter of its own, touched only by its actions on the main thread, so no
    // lock is needed. The order is checked within a worker, not between workers.
    for (int& expected : next) {
        workers.emplace_back([&] {
            for (int i = 0; i < kActions; ++i) {
                RunOnMainThread([&, i] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    EXPECT_EQ(expected++, i);
                    ++run;
                });
            }
        });
    }
    EXPECT_TRUE(game.WaitUntil([&] { return run == kThreads * kActions; }));
}

TEST(MemoryPool, GivesBackTheOldestAndDropsWhatDoesNotFit) {
    MemoryPool<int> pool(2);
    EXPECT_EQ(pool.Alloc(), nullptr);
    // The pool holds two, so 3 is dropped. Taking 1 out makes room for 4, which then comes after
    // 2.
    for (int i : {1, 2, 3}) pool.Free(std::make_shared<int>(i));
    EXPECT_EQ(*pool.Alloc(), 1);
    pool.Free(std::make_shared<int>(4));
    EXPECT_EQ(*pool.Alloc(), 2);
    EXPECT_EQ(*pool.Alloc(), 4);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(Singletons, AComponentIsSpawnedOnceAndAgainAfterItsDestruction) {
    static int spawned;
    struct Lone : SingletonObject<Lone> {
        // Ins must already return this object while Spawn runs; otherwise nothing would be added.
        void Spawn() override { spawned += &Ins() == this; }
    };
    Driver game;
    EXPECT_EQ(&Lone::Ins(), &Lone::Ins());
    EXPECT_EQ(spawned, 1);
    Lone::Ins().Owner().Destroy();
    // Destruction waits for the end of the frame, so only after this step does Ins make a new
    // object.
    game.Step();
    Lone::Ins();
    EXPECT_EQ(spawned, 2);
}
