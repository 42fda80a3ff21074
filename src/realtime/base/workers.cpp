/*
 * Runs jobs on a shared pool, on threads of their own and after delays. The timer loop has one
 * thread, which only posts due jobs to the pool, so a slow job does not hold up other timers. A
 * `WaitScope` makes up for a pool thread that blocks by raising the number of threads required.
 * `Stop` winds all of it down in a fixed order.
 */
#include "realtime/base/workers.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "engine/core/log.h"

namespace Quarn::Rpc {
namespace {

constexpr int kFreePoolThreads = 4;

/// Threads that are joined together. Those that have finished are joined as new ones start.
class ThreadGroup {
public:
    void Start(Workers::Job job) {
        std::scoped_lock lock{mutex};
        // Erasing a member joins its thread, which is brief, as setting the flag is the last thing
        // the thread does.
        members.remove_if([](const Member& member) { return member.finished.load(); });
        Member& member = members.emplace_back();
        member.thread = std::jthread{[&member, job = std::move(job)]() mutable {
            // Moves the job into a temporary, so that what it captured is destroyed before the
            // thread counts as finished.
            Guarded(std::exchange(job, {}));
            member.finished = true;
        }};
    }

    /// Also waits for threads that are started meanwhile.
    void Join() {
        // Destroying the returned list joins its threads outside the lock, so they can still call
        // `Start`. The loop ends when a round finds none.
        while (!TakeAll().empty()) {
        }
    }

private:
    struct Member {
        std::atomic<bool> finished = false;
        // Declared last, so it is destroyed and thereby joined while `finished` still exists.
        std::jthread thread;
    };

    std::list<Member> TakeAll() {
        std::scoped_lock lock{mutex};
        return std::exchange(members, {});
    }

    std::mutex mutex;
    std::list<Member> members;
};

/// An event loop that keeps its threads while it has nothing to do.
struct Loop {
    void AddThread() {
        threads.Start([this] { context.run(); });
    }

    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> keepAlive = asio::make_work_guard(context);
    ThreadGroup threads;
};

struct Threads {
    Threads() {
        timers.AddThread();
        ChangeWaiting(0);
    }

    void ChangeWaiting(int change) {
        std::scoped_lock lock{mutex};
        waiting += change;
        // With 2 jobs waiting the pool grows from 4 threads to 6. It does not shrink when they are
        // done.
        for (; poolSize < waiting + kFreePoolThreads; ++poolSize) pool.AddThread();
    }

    Loop pool;
    Loop timers;
    ThreadGroup readers;
    std::mutex mutex;
    int poolSize = 0;
    int waiting = 0;
};

/// Never destroyed: a timer may belong to an object that dies later than any static.
Threads& All() {
    static auto& threads = *new Threads;
    return threads;
}

}  // namespace

void Workers::Post(Job job) {
    asio::post(All().pool.context, [job = std::move(job)] { Guarded(job); });
}

void Workers::StartThread(Job job) {
    All().readers.Start(std::move(job));
}

void Workers::Stop() {
    Threads& all = All();
    // Timers end first so that they post nothing more, then the readers are waited for. Only then
    // does the pool lose its guard, which lets its threads run the queued jobs and return. A call
    // from one of these threads would wait for itself.
    all.timers.context.stop();
    all.timers.threads.Join();
    all.readers.Join();
    all.pool.keepAlive.reset();
    all.pool.threads.Join();
}

Workers::WaitScope::WaitScope() : onPoolThread(All().pool.context.get_executor().running_in_this_thread()) {
    if (onPoolThread) All().ChangeWaiting(+1);
}

Workers::WaitScope::~WaitScope() {
    if (onPoolThread) All().ChangeWaiting(-1);
}

struct ThreadTimer::State : std::enable_shared_from_this<State> {
    State(Workers::Job job, std::chrono::milliseconds period) : job(std::move(job)), period(period) {}

    void Arm(std::chrono::milliseconds due) {
        timer.expires_after(due);
        // The handler shares ownership, so the state outlives its `ThreadTimer` until the wait
        // completes. A cancelled wait calls `Fire` too, which then finds no job.
        timer.async_wait([self = shared_from_this()](std::error_code) { self->Fire(); });
    }

    void Fire() {
        std::scoped_lock lock{mutex};
        if (!job) return;
        Workers::Post(job);
        if (period.count() > 0) Arm(period);
    }

    std::mutex mutex;
    Workers::Job job;  // Empty once stopped.
    const std::chrono::milliseconds period;
    asio::steady_timer timer{All().timers.context};
};

ThreadTimer::ThreadTimer(std::chrono::milliseconds due, Workers::Job job, std::chrono::milliseconds period)
    : state(std::make_shared<State>(std::move(job), period)) {
    // Keeps `Fire` out until the timer is fully armed, even when `due` is zero.
    std::scoped_lock lock{state->mutex};
    state->Arm(due);
}

ThreadTimer::~ThreadTimer() {
    // Stops further firing, but a job already posted has its own copy and still runs.
    std::scoped_lock lock{state->mutex};
    state->job = {};
    state->timer.cancel();
}

}  // namespace Quarn::Rpc
