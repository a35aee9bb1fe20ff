#pragma once

#include "Platform/Foundation/RunLoop.h"

#include <functional>

namespace fendral {

/// The main thread's queue. Any thread may add to it.
struct MainQueue {
    void async(std::function<void()> work) const;
    void asyncAfter(TimeInterval delay, std::function<void()> work) const;

    /// Work whose memory is taken now, by the caller, for an `async` later that cannot fail: what is to arrive when
    /// memory has run out is reserved before it is needed.
    static RunLoop::Reserved reserve(std::function<void()> work);
    void async(RunLoop::Reserved work) const noexcept;
};

/// The queue of the background threads. At quit, while the application object is destroyed, it finishes what it was
/// given and its threads end, as Qt's pool does.
struct GlobalQueue {
    /// `work` runs once, on a background thread, or on the caller's before this returns when no thread can be had. It
    /// is destroyed on the thread that ran it: move any view that it holds on to the main queue. What it throws ends
    /// it and nothing else: work that must answer catches its own failures.
    void async(std::function<void()> work) const;

    /// Calls `work` with each of 0 ..< `count`, on all cores, and returns when all are done. When a call throws, no
    /// further one starts, and the first exception is thrown here once the calls that had started have returned.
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
