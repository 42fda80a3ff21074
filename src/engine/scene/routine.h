#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

/// What a routine can `co_await`, besides another routine.
class Wait {
public:
    static Wait NextFrame();
    /// Scaled game time; at least one frame.
    static Wait Seconds(double seconds);
    /// The end of this frame, after every other callback.
    static Wait EndOfFrame();
    /// Asks once a frame, from the next frame on: the way to wait for an operation.
    static Wait Until(std::function<bool()> done);

private:
    friend class Routine;

    bool atEndOfFrame = false;
    std::function<bool()> done;
};

/// A function that runs step by step across frames: a coroutine that returns `Routine` and awaits a `Wait` or
/// another routine. It does nothing until a component starts it or a running routine awaits it. Copies are handles
/// to the same run.
///
/// Take parameters by value and write routines as functions, not as lambdas with captures: the arguments are kept,
/// a closure is not.
class Routine {
    struct State;

public:
    struct promise_type {
        Routine get_return_object();
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Resumption {
            bool await_ready() const { return ready; }
            void await_suspend(std::coroutine_handle<>) const {}
            void await_resume() const;

            State* state;
            bool ready;
        };
        Resumption await_transform(const Wait& wait);
        /// Runs an unstarted routine as a part of this one, exceptions included; waits for a started one to end.
        Resumption await_transform(const Routine& other);

        State* state = nullptr;
    };

    Routine() = default;

    /// Ended, failed or stopped; also true of an empty handle.
    bool Done() const;
    /// Ends it where it waits. A routine that stops itself runs on to its next wait.
    void Stop() const;

    /// For the loop: resumes every started routine whose wait is over.
    static void ResumeAfterFrame();
    static void ResumeAtEndOfFrame();

private:
    friend class Component;

    explicit Routine(std::shared_ptr<State> state) : state(std::move(state)) {}
    void Start() const;
    static void ResumeAll(bool endOfFrame);

    std::shared_ptr<State> state;
};
