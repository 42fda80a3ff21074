#pragma once

#include <mutex>
#include <utility>

namespace Quarn::Rpc {

/// A value that one thread may replace while others take copies of it.
template <class T>
class Synced {
public:
    T Get() const {
        std::scoped_lock lock{mutex};
        return value;
    }

    /// Returns the value that it replaces.
    T Set(T next) {
        std::scoped_lock lock{mutex};
        return std::exchange(value, std::move(next));
    }

private:
    mutable std::mutex mutex;
    T value{};
};

}  // namespace Quarn::Rpc
