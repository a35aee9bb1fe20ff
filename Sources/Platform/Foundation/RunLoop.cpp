#include "Platform/Foundation/RunLoop.h"

#include "Platform/Foundation/Assert.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace fendral {

RunLoop& RunLoop::main() {
    // Never destroyed: background threads and views may still reach it while the program exits.
    static auto* loop = new RunLoop;
    return *loop;
}

void RunLoop::perform(std::function<void()> work, TimeInterval delay) {
    {
        const std::lock_guard lock(mutex_);
        pending_.emplace(Clock::now() + (delay > 0 ? delay : 0), std::move(work));
    }
    if (auto* application = QCoreApplication::instance(); application && !Clock::isManual())
        QMetaObject::invokeMethod(application, [this] { wakeWhenDue(); });
}

void RunLoop::advance(TimeInterval interval) {
    FENDRAL_ASSERT(Clock::isManual());
    // Fifteen steps of a sixtieth must reach work that is due after a quarter of a second.
    constexpr TimeInterval roundingAllowance = 1e-7;
    const TimeInterval end = Clock::now() + interval;
    while (runNext(end + roundingAllowance)) {
    }
    Clock::moveTo(end);
}

bool RunLoop::runNext(TimeInterval deadline) {
    std::unique_lock lock(mutex_);
    if (pending_.empty() || pending_.begin()->first > deadline)
        return false;
    const auto next = pending_.extract(pending_.begin());
    lock.unlock();

    Clock::moveTo(next.key());
    next.mapped()();
    return true;
}

void RunLoop::runDueWork() {
    if (Clock::isManual())
        return;
    const TimeInterval now = Clock::now();
    while (runNext(now)) {
    }
    wakeWhenDue();
}

void RunLoop::wakeWhenDue() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this] { runDueWork(); });
    }

    const std::lock_guard lock(mutex_);
    if (!pending_.empty()) {
        const TimeInterval wait = std::clamp(pending_.begin()->first - Clock::now(), 0.0, 3600.0);
        timer->start(static_cast<int>(std::ceil(wait * 1000)));
    }
}

} // namespace fendral
