#pragma once

#include "Platform/Foundation/Clock.h"

#include <functional>
#include <map>
#include <mutex>

namespace fendral {

/// The work that waits for the main thread. Qt's event loop runs it, or `advance` does while the clock is manual.
class RunLoop {
public:
    static RunLoop& main();

    /// Runs `work` on the main thread after `delay`, never inside this call. Work that is due at the same time runs in
    /// the order it was given. Any thread may call this.
    void perform(std::function<void()> work, TimeInterval delay = 0);

    /// Moves the manual clock on by `interval`, running each piece of work at the time it is due.
    void advance(TimeInterval interval);

private:
    RunLoop() = default;

    bool runNext(TimeInterval deadline);
    void runDueWork();
    void wakeWhenDue();

    std::mutex mutex_;
    std::multimap<TimeInterval, std::function<void()>> pending_;
};

} // namespace fendral
