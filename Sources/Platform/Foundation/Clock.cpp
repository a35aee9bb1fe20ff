#include "Platform/Foundation/Clock.h"

#include <atomic>
#include <chrono>

namespace fendral {
namespace {

std::atomic<bool> isManualClock = false;
/// The time itself while the clock is manual; otherwise what is added to the system's.
std::atomic<TimeInterval> setting = 0;

TimeInterval systemTime() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<TimeInterval>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TimeInterval Clock::now() {
    return isManualClock ? setting.load() : systemTime() + setting;
}

void Clock::setManual(bool manual) {
    setting = manual ? now() : now() - systemTime();
    isManualClock = manual;
}

bool Clock::isManual() {
    return isManualClock;
}

void Clock::moveTo(TimeInterval time) {
    if (isManualClock && time > setting)
        setting = time;
}

} // namespace fendral
