#pragma once

#include <memory>
#include <vector>

/// Keeps a bounded number of objects for reuse, first in, first out. It has no lock of its own.
template <class T>
class MemoryPool {
public:
    explicit MemoryPool(int maxSize) : mobjs(maxSize) {}

    /// Null when the pool is empty.
    std::shared_ptr<T> Alloc() {
        if (count == 0) return nullptr;
        --count;
        return std::move(mobjs[oldest++ % mobjs.size()]);
    }

    /// Drops the object when the pool is full.
    void Free(std::shared_ptr<T> object) {
        if (count < mobjs.size()) mobjs[(oldest + count++) % mobjs.size()] = std::move(object);
    }

    void Dispose() {
        while (count > 0) Alloc();
    }

    int Count() const { return int(count); }

private:
    std::vector<std::shared_ptr<T>> mobjs;  // A ring, so that reuse never allocates.
    std::size_t oldest = 0;
    std::size_t count = 0;
};
