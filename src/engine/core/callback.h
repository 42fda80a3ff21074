#pragma once

#include <functional>
#include <utility>
#include <vector>

/// Something to run later. May be empty wherever it is optional.
using Callback = std::function<void()>;

/// The listeners of one happening, called in the order in which they were added.
template <class... Args>
class Listeners {
public:
    void Add(std::function<void(Args...)> listener) { listeners.push_back(std::move(listener)); }
    void Clear() { listeners.clear(); }

    /// A listener may add or clear listeners; that takes effect with the next call.
    void operator()(Args... args) const {
        for (const auto& listener : std::vector(listeners)) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners;
};
