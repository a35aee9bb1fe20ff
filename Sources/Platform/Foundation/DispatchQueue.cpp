#include "Platform/Foundation/DispatchQueue.h"

#include "Platform/Foundation/Assert.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <thread>

namespace fendral {
namespace {

/// Nothing that runs on a thread of ours may end the process, and a report that cannot be made is no reason to.
void reportEscape(const std::exception_ptr& escaped) noexcept {
    try {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& exception) {
            qWarning("Background work ended with an exception: %s", exception.what());
        } catch (...) {
            qWarning("Background work ended with an exception");
        }
    } catch (...) {
    }
}

/// Runs work on threads of its own. Qt's pool would be enough but for one thing: when a thread cannot be started, the
/// work that was meant for it never runs and the pool waits for it for ever.
///
/// The invariant that makes the wake-up counts right: a thread that sleeps has either been woken and not yet taken its
/// turn, or has nothing to wake for. In the counts, `wakeUps_ <= idleCount_`, and whenever `idleCount_ > wakeUps_`,
/// `waiting_.size() <= wakeUps_`. So a thread goes to sleep only when no work waits, work that arrives while one sleeps
/// unwoken wakes it, and a thread that wakes takes one wake-up whatever woke it and then, under the same lock, the
/// work if any is left. Work that waits beyond the wake-ups is therefore for busy threads to take; only then is a
/// thread started for it. Counting wake-ups, and not sleepers, keeps two arrivals from waking the same thread.
class BackgroundWork {
public:
    static BackgroundWork& shared() {
        // Never destroyed: work may still be given while static objects go.
        static auto* instance = new BackgroundWork;
        return *instance;
    }

    void add(std::function<void()> work) {
        std::unique_lock lock(mutex_);
        // A sleeper that is not yet woken is woken for this, one for each piece of work, which keeps the invariant.
        const bool isSleeping = idleCount_ > wakeUps_;
        if (maxThreadCount_ > 0 && !isFinishing_ && (isSleeping || startThread() || threadCount_ > 0)) {
            waiting_.push_back(std::move(work));
            ++unfinished_;
            if (isSleeping) {
                ++wakeUps_;
                changed_.notify_one();
            }
            FENDRAL_ASSERT(keepsTheInvariant());
            return;
        }
        // No thread will come for it.
        ++unfinished_;
        run(std::move(work), lock);
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

    /// Waits for all work, and for every thread to end. Work that comes meanwhile runs on its caller.
    void finish() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
        isFinishing_ = true;
        changed_.notify_all();
        std::list<Worker> workers = std::move(workers_);
        lock.unlock();
        for (Worker& worker : workers)
            worker.thread.join();
        lock.lock();
        isFinishing_ = false;
    }

    int maxThreadCount() {
        const std::lock_guard lock(mutex_);
        return maxThreadCount_;
    }

    void setMaxThreadCount(int count) {
        const std::lock_guard lock(mutex_);
        maxThreadCount_ = std::max(count, 0);
        if (threadCount_ > maxThreadCount_) {
            // Those beyond the limit leave once nothing waits: the sleeping ones now, the busy ones when they are done.
            changed_.notify_all();
            return;
        }
        // Work that waits for busy threads need not wait for them now. By the invariant, all that waits beyond the
        // wake-ups is such work.
        for (auto waitingForBusy = waiting_.size() - std::min<std::size_t>(waiting_.size(), wakeUps_);
             waitingForBusy > 0 && startThread(); --waitingForBusy) {
        }
    }

private:
    struct Worker {
        std::thread thread;
        bool hasLeft = false;
    };

    BackgroundWork() = default;

    /// False when the limit has been reached, or when the system has no thread to give.
    bool startThread() {
        if (isFinishing_ || threadCount_ >= maxThreadCount_)
            return false;
        joinThreadsThatLeft();
        try {
            Worker& worker = workers_.emplace_back();
            try {
                worker.thread = std::thread([this, &worker] { serve(worker); });
            } catch (const std::exception&) {
                workers_.pop_back();
                return false;
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        ++threadCount_;
        return true;
    }

    /// A thread that has left needs the lock no more, but keeps its stack until it is joined.
    void joinThreadsThatLeft() {
        workers_.remove_if([](Worker& worker) {
            if (worker.hasLeft)
                worker.thread.join();
            return worker.hasLeft;
        });
    }

    void serve(Worker& self) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!waiting_.empty()) {
                runNext(lock);
            } else if (isFinishing_ || threadCount_ > maxThreadCount_) {
                break;
            } else {
                // Nothing waits, so the invariant holds however many sleep.
                ++idleCount_;
                FENDRAL_ASSERT(keepsTheInvariant());
                changed_.wait(lock, [this] { return wakeUps_ > 0 || isFinishing_ || threadCount_ > maxThreadCount_; });
                --idleCount_;
                if (wakeUps_ > 0)
                    --wakeUps_;
            }
        }
        --threadCount_;
        self.hasLeft = true;
    }

    /// Called with the lock held, wherever no thread is between waking and taking its work.
    bool keepsTheInvariant() const {
        return wakeUps_ <= idleCount_ && (idleCount_ == wakeUps_ || waiting_.size() <= std::size_t(wakeUps_));
    }

    /// Both are called with the lock held, and return with it held.
    void runNext(std::unique_lock<std::mutex>& lock) {
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        run(std::move(work), lock);
    }

    void run(std::function<void()> work, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        try {
            work();
        } catch (...) {
            reportEscape(std::current_exception());
        }
        work = nullptr;

        lock.lock();
        if (--unfinished_ == 0)
            idle_.notify_all();
    }

    std::mutex mutex_;
    /// Wakes a thread that sleeps, for work or to leave.
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> waiting_;
    /// Given and not yet done, wherever it runs.
    int unfinished_ = 0;
    int maxThreadCount_ = QThread::idealThreadCount();
    /// Threads that are counted against the limit: all but those that have left.
    int threadCount_ = 0;
    /// Threads that sleep, whether woken or not.
    int idleCount_ = 0;
    /// Wake-ups that are due to sleeping threads and not yet taken.
    int wakeUps_ = 0;
    bool isFinishing_ = false;
    std::list<Worker> workers_;
};

/// Qt's pool is waited for in the same place.
void finishBackgroundWorkAtQuit() {
    qAddPostRoutine([] { BackgroundWork::shared().finish(); });
}
Q_COREAPP_STARTUP_FUNCTION(finishBackgroundWorkAtQuit)

/// Iterations that any number of threads take turns at. One that comes late finds none left and never touches `work`,
/// nor does one that comes after an iteration has thrown.
struct Loop {
    void takePart() noexcept {
        int done = 0;
        for (int index = next++; index < count; index = next++) {
            try {
                (*work)(index);
                ++done;
            } catch (...) {
                ++done;
                // The iterations that nobody has taken yet are given up, and so count as done.
                done += count - std::min(next.exchange(count), count);
                const std::lock_guard lock(mutex);
                if (!escaped)
                    escaped = std::current_exception();
            }
        }

        const std::lock_guard lock(mutex);
        finishedCount += done;
        if (finishedCount == count)
            finished.notify_all();
    }

    int count = 0;
    const std::function<void(int)>* work = nullptr;
    std::atomic<int> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    int finishedCount = 0;
    std::exception_ptr escaped;
};

} // namespace

void MainQueue::async(std::function<void()> work) const {
    RunLoop::main().perform(std::move(work));
}

void MainQueue::asyncAfter(TimeInterval delay, std::function<void()> work) const {
    RunLoop::main().perform(std::move(work), delay);
}

RunLoop::Reserved MainQueue::reserve(std::function<void()> work) {
    return RunLoop::reserve(std::move(work));
}

void MainQueue::async(RunLoop::Reserved work) const noexcept {
    RunLoop::main().perform(std::move(work));
}

void GlobalQueue::async(std::function<void()> work) const {
    BackgroundWork::shared().add(std::move(work));
}

void GlobalQueue::concurrentPerform(int count, const std::function<void(int)>& work) const {
    const auto loop = std::make_shared<Loop>();
    loop->count = std::max(count, 0);
    loop->work = &work;

    // The caller takes part too, so the loop ends even when every thread is busy, or none can be had.
    const int helpers = std::min(loop->count, maxThreadCount()) - 1;
    for (int helper = 0; helper < helpers; ++helper) {
        try {
            async([loop] { loop->takePart(); });
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    loop->takePart();

    std::unique_lock lock(loop->mutex);
    loop->finished.wait(lock, [&] { return loop->finishedCount == loop->count; });
    if (loop->escaped)
        std::rethrow_exception(loop->escaped);
}

void GlobalQueue::waitUntilIdle() const {
    BackgroundWork::shared().waitUntilIdle();
}

int GlobalQueue::maxThreadCount() {
    return BackgroundWork::shared().maxThreadCount();
}

void GlobalQueue::setMaxThreadCount(int count) {
    BackgroundWork::shared().setMaxThreadCount(count);
}

} // namespace fendral
