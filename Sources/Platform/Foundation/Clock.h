#pragma once

namespace fendral {

/// A span of time, or a reading of the `Clock`, in seconds.
using TimeInterval = double;

/// The time that animations, gestures and delayed work go by.
class Clock {
public:
    /// Monotonic, from an arbitrary start.
    static TimeInterval now();

    /// A manual clock stands still until `RunLoop::advance` moves it. Switching never makes the time jump.
    static void setManual(bool manual);
    static bool isManual();

private:
    friend class RunLoop;
    static void moveTo(TimeInterval time);
};

} // namespace fendral
