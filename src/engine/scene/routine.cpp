/*
 * Drives coroutines across frames. `Start` lists a routine and runs its first step; after that the
 * resuming passes step it whenever its wait is over, and drop it once it is done. An unstarted
 * routine that is awaited becomes the `inner` of its caller and stays out of the list, so a pass
 * reaches it through the caller.
 */
#include "engine/scene/routine.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

/// A wait in seconds arrives as a float, which may lie a hair above the frame that it means.
constexpr double kTimeSlack = 1e-6;

std::vector<Routine> started;

}  // namespace

Wait Wait::NextFrame() {
    return Until([] { return true; });
}

Wait Wait::Seconds(double seconds) {
    // 0.1f is about 0.1000000015 as a double: without the slack, a wait begun at 0 would miss a
    // frame at 0.1.
    return Until([due = Time::Now() + seconds - kTimeSlack] { return Time::Now() >= due; });
}

Wait Wait::EndOfFrame() {
    Wait wait;
    wait.atEndOfFrame = true;
    return wait;
}

Wait Wait::Until(std::function<bool()> done) {
    Wait wait;
    wait.done = [frame = Time::Frame(), done = std::move(done)] { return Time::Frame() > frame && done(); };
    return wait;
}

struct Routine::State {
    explicit State(std::coroutine_handle<> frame) : frame(frame) {}
    State(const State&) = delete;
    ~State() { Release(); }

    void Release() {
        if (frame) std::exchange(frame, nullptr).destroy();
    }

    // A coroutine cannot be destroyed while it runs, so one that stops itself is just marked here;
    // `Step` calls this again once it has suspended, and then it is freed.
    void Stop() {
        done = true;
        if (inner) inner->Stop();
        if (!executing) Release();
    }

    /// Runs up to the next wait or the end.
    void Step() {
        begun = true;
        executing = true;
        frame.resume();
        executing = false;
        if (done || frame.done()) Stop();
    }

    void StepIfDue(bool endOfFrame) {
        if (done) return;
        // When the inner routine ends, this one goes on in the same pass; its own `wait`, left
        // from before, is not consulted.
        if (inner) {
            inner->StepIfDue(endOfFrame);
            if (!inner->done) return;
        } else if (wait.atEndOfFrame != endOfFrame || (wait.done && !wait.done())) {
            return;
        }
        if (!done) Step();
    }

    void RethrowFailure() {
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }

    std::coroutine_handle<> frame;
    Wait wait;
    std::shared_ptr<State> inner;  // The routine being run as a part of this one.
    std::exception_ptr failure;
    bool begun = false;
    bool executing = false;
    bool done = false;
};

Routine Routine::promise_type::get_return_object() {
    auto shared = std::make_shared<State>(std::coroutine_handle<promise_type>::from_promise(*this));
    // A plain pointer: the state owns the coroutine and so this promise, and shared ownership back
    // would keep both alive forever.
    state = shared.get();
    return Routine(std::move(shared));
}

void Routine::promise_type::unhandled_exception() {
    state->failure = std::current_exception();
}

void Routine::promise_type::Resumption::await_resume() const {
    // A failure of the inner routine surfaces at the caller's `co_await`, which can catch it.
    if (const auto finished = std::exchange(state->inner, nullptr)) finished->RethrowFailure();
}

Routine::promise_type::Resumption Routine::promise_type::await_transform(const Wait& wait) {
    state->wait = wait;
    return {state, false};
}

Routine::promise_type::Resumption Routine::promise_type::await_transform(const Routine& other) {
    // A routine that has stopped itself must suspend here, so that `Step` can free it; otherwise
    // an ended `other` costs no wait.
    if (state->done || other.Done()) return {state, !state->done};
    if (other.state->begun) return await_transform(Wait::Until([other] { return other.Done(); }));
    state->inner = other.state;
    state->inner->Step();
    return {state, other.Done() && !state->done};
}

bool Routine::Done() const {
    return !state || state->done;
}

void Routine::Stop() const {
    if (state) state->Stop();
}

void Routine::Start() const {
    if (Done() || state->begun) return;
    started.push_back(*this);
    state->Step();
    Guarded([this] { state->RethrowFailure(); });
}

void Routine::ResumeAll(bool endOfFrame) {
    // The count is taken beforehand, so a routine started during the pass waits for the next. The
    // copied `state` stays valid when the list grows.
    for (std::size_t i = 0, count = started.size(); i < count; ++i) {
        const auto state = started[i].state;
        Guarded([&] {
            state->StepIfDue(endOfFrame);
            state->RethrowFailure();
        });
    }
    std::erase_if(started, [](const Routine& routine) { return routine.Done(); });
}

void Routine::ResumeAfterFrame() {
    ResumeAll(false);
}

void Routine::ResumeAtEndOfFrame() {
    ResumeAll(true);
}
