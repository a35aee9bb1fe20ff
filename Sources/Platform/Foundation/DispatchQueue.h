#pragma once

#include "Platform/Foundation/Clock.h"

#include <functional>

namespace fendral {

/// The main thread's queue. Any thread may add to it.
struct MainQueue {
    void async(std::function<void()> work) const;
    void asyncAfter(TimeInterval delay, std::function<void()> work) const;
};

/// The queue of the background threads.
struct GlobalQueue {
    /// `work` is also destroyed on the background thread: move any view that it holds on to the main queue.
    void async(std::function<void()> work) const;

    /// Calls `work` with each of 0 ..< `count`, on all cores, and returns when all are done.
    void concurrentPerform(int count, const std::function<void(int)>& work) const;

    /// Blocks until everything given to `async` has run.
    void waitUntilIdle() const;
};

struct DispatchQueue {
    static MainQueue main() { return {}; }
    static GlobalQueue global() { return {}; }
};

} // namespace fendral
