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
    /// `work` runs once, on a background thread, or on the caller's before this returns when no thread can be had. It
    /// is destroyed on the thread that ran it: move any view that it holds on to the main queue.
    void async(std::function<void()> work) const;

    /// Calls `work` with each of 0 ..< `count`, on all cores, and returns when all are done.
    void concurrentPerform(int count, const std::function<void(int)>& work) const;

    /// Blocks until everything given to `async` has run.
    void waitUntilIdle() const;

    /// The most background threads that there are at once: the number of cores unless set. With 0 the callers run
    /// everything, and with 1 a concurrent loop runs on its caller alone.
    static int maxThreadCount();
    static void setMaxThreadCount(int count);
};

struct DispatchQueue {
    static MainQueue main() { return {}; }
    static GlobalQueue global() { return {}; }
};

} // namespace fendral
