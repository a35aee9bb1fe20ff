#pragma once

#include "Platform/Foundation/Clock.h"

#include <functional>
#include <map>
#include <mutex>

namespace fendral {

/// The work that waits for the main thread. Qt's event loop runs it, or `advance` does while the clock is manual.
class RunLoop {
    using Pending = std::multimap<TimeInterval, std::function<void()>>;

public:
    /// Work that holds its place in the run loop from the start, so that giving it to `perform` takes no memory: it
    /// arrives even when none is left. Reserved work that is never performed never runs.
    class Reserved {
    public:
        explicit operator bool() const { return !node_.empty(); }

    private:
        friend RunLoop;
        Pending::node_type node_;
    };

    static RunLoop& main();

    /// Runs `work` on the main thread after `delay`, never inside this call. Work that is due at the same time runs in
    /// the order it was given. Any thread may call this.
    void perform(std::function<void()> work, TimeInterval delay = 0);

    /// Takes the memory for `work`, for a `perform` later. Any thread may call both.
    static Reserved reserve(std::function<void()> work);
    /// Runs reserved work on the main thread as soon as it can; nothing in this call can fail.
    void perform(Reserved work) noexcept;

    /// Moves the manual clock on by `interval`, running each piece of work at the time it is due.
    void advance(TimeInterval interval);

private:
    RunLoop();
    friend void startRunLoop();

    void wakeUp() noexcept;
    void listenForWakeUps();
    bool runNext(TimeInterval deadline);
    void runDueWork();
    void wakeWhenDue();

    /// Counts the wake-ups that other threads send, without allocating; the main thread reads it.
    int wakeUps_ = -1;
    std::mutex mutex_;
    Pending pending_;
};

} // namespace fendral
