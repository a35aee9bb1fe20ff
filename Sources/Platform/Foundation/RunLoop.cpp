#include "Platform/Foundation/RunLoop.h"

#include "Platform/Foundation/Assert.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <sys/eventfd.h>
#include <unistd.h>

namespace fendral {

/// Made on the main thread with the application, before any other thread can reach it; from then on the application's
/// event loop hears when work arrives.
void startRunLoop() {
    RunLoop& loop = RunLoop::main();
    // The application's event loop is not ready while the application is being made.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&loop] { loop.listenForWakeUps(); }, Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(startRunLoop)

RunLoop::RunLoop() : wakeUps_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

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
    wakeUp();
}

RunLoop::Reserved RunLoop::reserve(std::function<void()> work) {
    Pending scratch;
    scratch.emplace(0, std::move(work));
    Reserved reserved;
    reserved.node_ = scratch.extract(scratch.begin());
    return reserved;
}

void RunLoop::perform(Reserved work) noexcept {
    FENDRAL_ASSERT(work);
    work.node_.key() = Clock::now();
    {
        const std::lock_guard lock(mutex_);
        pending_.insert(std::move(work.node_));
    }
    wakeUp();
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

/// A write to an event counter: it takes no memory, and ThreadSanitizer sees the main thread's read of it.
void RunLoop::wakeUp() noexcept {
    if (Clock::isManual())
        return;
    if (wakeUps_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeUps_, &one, sizeof one);
        return;
    }
    // Without a counter, which only a process out of files lacks, an event does it: that can run out of memory too.
    try {
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [this] { wakeWhenDue(); });
    } catch (const std::bad_alloc&) {
    }
}

void RunLoop::listenForWakeUps() {
    if (wakeUps_ < 0)
        return wakeWhenDue();
    auto* notifier = new QSocketNotifier(wakeUps_, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wakeUps_, &count, sizeof count);
        wakeWhenDue();
    });
    wakeWhenDue();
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
