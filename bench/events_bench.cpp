#include <benchmark/benchmark.h>

#include "allocations.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/game_controller.h"
#include "support/driver.h"

// The target: once the pool is warm, pushing and dispatching an event allocates nothing.
namespace {

constexpr int kEventsPerPass = 20;
/// Enough for each of the pooled records, and both queues, to have been used.
constexpr int kWarmUpPasses = 10;

void PushAndDispatch(benchmark::State& state, void (*push)()) {
    const Driver game;
    GameController controller;
    controller.RegisterEvent(EventDef::Rebrith);
    const auto pass = [push] {
        for (int i = 0; i < kEventsPerPass; ++i) push();
        EventMgrHelper::Ins().OnFrame();
    };
    for (int i = 0; i < kWarmUpPasses; ++i) pass();

    std::int64_t allocations = 0;
    while (state.KeepRunningBatch(kEventsPerPass)) {
        const std::int64_t before = AllocationsSoFar();
        pass();
        allocations += AllocationsSoFar() - before;
    }
    state.counters["allocations"] = double(allocations);
}

void PushValues() {
    EventMgrHelper::Ins().PushEvent(EventDef::Rebrith, 1, 1, "0", "12.34568");
}

/// An action that captures more than two pointers brings an allocation of its own.
void PushAction() {
    RunOnMainThread([] { benchmark::ClobberMemory(); });
}

}  // namespace

BENCHMARK_CAPTURE(PushAndDispatch, values, PushValues);
BENCHMARK_CAPTURE(PushAndDispatch, action, PushAction);
