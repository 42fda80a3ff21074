#pragma once

#include <any>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/scene/component.h"

/// Runs actions on the main thread, and on a bounded number of worker threads. Its first use must be on the main
/// thread. Once it has been disabled, what is queued is dropped.
class Loom : public Component {
public:
    using Action = std::function<void(const std::any& param)>;
    /// Long work should watch the token: that is how `AbortAll` and the quit end it.
    using Work = std::function<void(std::stop_token)>;

    static constexpr int maxThreads = 8;

    static Loom* Current();
    static void Initialize();

    /// Runs it in the next frame, or once `time` seconds of game time have passed. Any thread may call it.
    static void QueueOnMainThread(Action action, std::any param = {}, float time = 0);

    /// Blocks while all workers are busy. What the work throws is absorbed.
    static std::thread::id RunAsync(Work work);
    static void AbortAll();

    void OnWake() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    struct Item {
        Action action;
        std::any param;
        double time;
    };

    static void RunAction(std::stop_token stop, const Work& work);

    std::vector<Item> _actions;
    std::vector<Item> _delayed;
};
