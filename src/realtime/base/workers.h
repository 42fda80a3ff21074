#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace Quarn::Rpc {

/// The library's threads: a pool, a timer thread, and a thread for each reading loop. They start on first use.
/// A failure that leaves a job is logged.
namespace Workers {

using Job = std::function<void()>;

/// Runs `job` on a pool thread.
void Post(Job job);

/// Runs `job` on a thread of its own.
void StartThread(Job job);

/// Joins every thread once it has finished what it was given. Timers no longer fire, and later jobs never run.
void Stop();

/// Held by code that waits for the pool. While a pool thread waits, another takes its place, so that callbacks which
/// make waiting calls cannot use up the threads that would deliver their replies.
class WaitScope {
public:
    WaitScope();
    WaitScope(const WaitScope&) = delete;
    ~WaitScope();

private:
    const bool onPoolThread;
};

}  // namespace Workers

/// Hands a job to the pool after `due`, and then every `period` if there is one; a slow run may overlap the next.
/// Destroying the timer stops it, without waiting for a run that has been handed over.
class ThreadTimer {
public:
    ThreadTimer(std::chrono::milliseconds due, Workers::Job job, std::chrono::milliseconds period = {});
    ThreadTimer(const ThreadTimer&) = delete;
    ~ThreadTimer();

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Quarn::Rpc
