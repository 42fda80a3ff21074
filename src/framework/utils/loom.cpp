/*
 * Moves work between threads in both directions. Actions for the main thread wait in one of two
 * queues that OnFrame drains, while RunAsync starts a new thread per call, within a limit kept by
 * numThreads. At shutdown the workers are asked to stop and are then joined.
 */
#include "framework/utils/loom.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<Loom> kType{"Loom"};

constexpr std::chrono::milliseconds kWaitForWorker{100};

std::atomic<bool> initialized;
std::atomic<int> numThreads;
std::mutex mutex;  // Guards these two and the queues; never held while an action runs.
Ref<Loom> current;
std::vector<std::jthread> threads;

void JoinWorkers() {
    Loom::AbortAll();
    std::unique_lock lock(mutex);
    const std::vector<std::jthread> joined = std::exchange(threads, {});
    // The threads join as the local vector is destroyed. The mutex must be free by then, because a
    // worker may still need it to queue an action before it can finish.
    lock.unlock();
}

}  // namespace

Loom* Loom::Current() {
    Initialize();
    const std::scoped_lock lock(mutex);
    return current.Get();
}

void Loom::Initialize() {
    // The exchange lets a single caller create the object. OnWake sets the flag too, so a Loom
    // that woke by other means is not doubled.
    if (!initialized.exchange(true)) SceneObject::Create("Loom").Add<Loom>().Owner().KeepAcrossScenes();
}

void Loom::QueueOnMainThread(Action action, std::any param, float time) {
    Initialize();
    const std::scoped_lock lock(mutex);
    if (!current) return;
    (time == 0 ? current->_actions : current->_delayed)
        .push_back({std::move(action), std::move(param), Time::Now() + time});
}

std::thread::id Loom::RunAsync(Work work) {
    Initialize();
    // A slot is claimed first and given back if it is one too many, so two callers cannot both
    // take the last one. With 8 at work, a ninth caller counts 9, returns to 8 and sleeps.
    while (++numThreads > maxThreads) {
        --numThreads;
        std::this_thread::sleep_for(kWaitForWorker);
    }
    const std::scoped_lock lock(mutex);
    if (threads.empty()) Engine::AtShutdown(JoinWorkers);
    return threads.emplace_back(RunAction, std::move(work)).get_id();
}

void Loom::AbortAll() {
    std::vector<std::stop_source> stops;
    {
        const std::scoped_lock lock(mutex);
        for (std::jthread& thread : threads) stops.push_back(thread.get_stop_source());
    }
    // Stop callbacks run inside request_stop, on this thread, so the mutex is released first in
    // case one of them needs it.
    for (std::stop_source& stop : stops) stop.request_stop();
}

void Loom::OnWake() {
    const std::scoped_lock lock(mutex);
    current = this;
    initialized = true;
}

void Loom::OnDisable() {
    const std::scoped_lock lock(mutex);
    // A Loom that is not the current one must not clear the pointer when it is disabled.
    if (current == this) current = nullptr;
}

void Loom::OnFrame() {
    std::vector<Item> due;
    {
        const std::scoped_lock lock(mutex);
        // Taking the whole queue means that an action queued by a running action waits for the
        // next frame.
        due.swap(_actions);
        const auto waits = [](const Item& item) { return item.time > Time::Now(); };
        // Ripe items gather at the end in the order queued, not by time: at 6, items for 5, 9 and
        // 2 leave 9 waiting and run 5, then 2.
        const auto ripe = std::stable_partition(_delayed.begin(), _delayed.end(), waits);
        std::move(ripe, _delayed.end(), std::back_inserter(due));
        _delayed.erase(ripe, _delayed.end());
    }
    for (const Item& item : due) Guarded([&] { item.action(item.param); });
}

void Loom::RunAction(std::stop_token stop, const Work& work) {
    try {
        work(std::move(stop));
    } catch (...) {
        // Nobody waits for a worker, so there is nobody to tell.
    }
    // Reached after a throw as well, so the slot is given back either way.
    --numThreads;
}
